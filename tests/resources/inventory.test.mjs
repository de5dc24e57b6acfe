// Every picture the game asks for is there, and the sizes its layout depends on hold.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { hd, expand, pngSize } from './helpers.mjs';

const MM = 'ui/MainMenu';
const inventory = {
  shell: [
    'ui/wrenhaze_logo',
    'ui/Loading/loading{01..12}',
    `${MM}/{main_background,casino_logo,topbar_back,settings,backbutton,fb_button,coinbalance,gemsbalance}`,
    `${MM}/{slots,roulette,blackjack,baccarat,casinowar,capsa}_icon`,
    `${MM}/{level_badge,level_badge_fill,level_badge_ribbon,bottombar,buy_coins,big_coin,shine,coin_slot,collect_label}`,
    `${MM}/{leaderboard,gifts,profile}_button`,
    `${MM}/{alert_box2,alert_button_yes,alert_button_no,close_button,popup_back,popup_back_5000,btnRateme2}`,
    `${MM}/popup_menu/{popup_menu,menu_rateus,menu_moregames,menu_settings,menu_about,popup2,freespin,watch}`,
    'ui/Cities/lock',
    'ui/Cities/city{1..8}/{button,logo}',
    'ui/Chests/{bonus_chests_back,bonus_chests_empty_{1..4},bonus_chests_in_{1..8},character_bonus,character_dailybonus,getcoins}',
    'ui/Friends/{message_open,message_close,message_popup,poker_lady}',
    'effects/{bigwin,bonus,levelup}_character',
    'effects/{bigwin_light,bigwin_star{0..2},bonus_coins{0..2},drop_coin_{1..3},levelup_arrow}',
  ],
  'card tables': [
    'ui/Cards/{2,3,4,5,6,7,8,9,10,J,Q,K,A}{C,D,H,S}',
    'ui/Cards/{card,card_shadow}',
    'ui/Baccarat/{background,logo,player_win,banker_win,tie}',
    'ui/Baccarat/{clear,deal,rebet}_button{,_pressed}',
    'ui/BlackJack/{background,logo,bet_field,glow_selection,hard17,soft17,insurance_panel,points}',
    'ui/BlackJack/{stand,hit,split,surrender,double,yes,no,deal,equal_money,rebet}_button',
    'ui/CasinoWar/{casinowar_table,logo,clear_button,deal_button,rebet_button,surrender_button,war_button}',
    'ui/Roulette/{coin_blank{0..3},magnifier,history_tab,result_back}',
  ],
  slots: [
    'ui/Slots/{slots_logo,lock,lock_pop,auto-spin-button,auto-spin-panel,box,close_button,jackpot_panel,jackpots_big}',
    'ui/Slots/{bonus,jackpot,wild,win}_badge',
    'ui/Slots/{left_arrow,right_arrow,payouts_title,paytable,spins_counter,win_box,win_line}',
    'ui/Slots/buttons/{panel_back,label_{bet,lines,maxbet,paytable,totalbet,win},left_button,right_button,minus_sign,plus_sign}',
    'ui/Slots/buttons/{slots_button_normal,slots_button_selected,slots_text_field,spin_button,spin_button_stop,vertical_line}',
    'ui/Slots/theme{1..8}/{background,column,frame,theme_button}',
    'ui/Slots/theme{1..8}/items/{Diamond,7,Star,Lemon,Apple,A,K,Q,J,10,Bonus,Wild}',
    'ui/Slots/theme{1..8}/line_buttons/line_button_{1..30}',
    'ui/FreeSpin/{back,free_spin{0001..0096}}',
  ],
  'roulette and wheels': [
    'ui/Cities/city{1..8}/back',
    'ui/Roulette/{roulette_logo,roulette_bettable,roulette_spin,roulette_spin_back,roulette_ball,dolly,ok_button,close_button,reset_button}',
    'ui/Roulette/buttons/{bar_back,spin_button,rebet_button,small_button,text_field,line,bet_label,win_label}',
    'ui/Wheel/{wheelbonus,mega_wheelbonus}_{back,wheel,button,finger}',
    'ui/Wheel/{mega_close,mega_arrow,wheel_overlay}',
  ],
};

const size = (name) => pngSize(path.join(hd, `${name}.png`));

for (const [area, patterns] of Object.entries(inventory)) {
  test(`every picture of the ${area} is there`, () => {
    const missing = patterns.flatMap(expand).filter((n) => !existsSync(path.join(hd, `${n}.png`)));
    assert.deepEqual(missing, []);
  });
}

// [what, pictures, check(sizes)]: the figures the game's layout is built on.
const rules = [
  ['full-screen grounds', [`${MM}/main_background`], ([s]) => s.w === 1366 && s.h === 768],
  ['menu cards at most 456 high', expand(`${MM}/{slots,roulette,blackjack,baccarat,casinowar,capsa}_icon`).concat(expand('ui/Cities/city{1..8}/button')), (all) => all.every((s) => s.h <= 456)],
  ['header buttons at most 90 high', expand(`${MM}/{settings,backbutton,fb_button}`), (all) => all.every((s) => s.h <= 90)],
  ['bottom bar wide and under 140', [`${MM}/bottombar`], ([s]) => s.w >= 1202 && s.h < 140],
  ['footer pairs share 346', expand(`${MM}/{leaderboard_button,buy_coins,gifts_button,profile_button}`), ([a, b, c, d]) => a.w + b.w <= 346 && c.w + d.w <= 346],
  ['coin within 510 x 255', [`${MM}/big_coin`], ([s]) => s.w <= 510 && s.h <= 255],
  ['menu entries at most 76 high', expand(`${MM}/popup_menu/menu_{rateus,moregames,settings,about}`), (all) => all.every((s) => s.h <= 76)],
  ['message icons within 146 x 121', expand('ui/Friends/message_{open,close}'), (all) => all.every((s) => s.w <= 146 && s.h <= 121)],
  ['level-up character at most 440 high', ['effects/levelup_character'], ([s]) => s.h <= 440],
  ['loading frames alike', expand('ui/Loading/loading{01..12}'), (all) => all.every((s) => s.w === all[0].w && s.h === all[0].h)],
  ['table grounds exactly full screen', expand('ui/{Baccarat/background,BlackJack/background,CasinoWar/casinowar_table}'), (all) => all.every((s) => s.w === 1366 && s.h === 768)],
  [
    'cards alike and no taller than 156',
    expand('ui/Cards/{card,card_shadow,{2,3,4,5,6,7,8,9,10,J,Q,K,A}{C,D,H,S}}'),
    (all) => all.every((s) => s.w === all[0].w && s.h === all[0].h && s.h <= 156),
  ],
  ['pressed buttons match', expand('ui/Baccarat/{clear,deal,rebet}_button{,_pressed}'), (all) => [0, 2, 4].every((k) => all[k].w === all[k + 1].w && all[k].h === all[k + 1].h)],
  ['table buttons at most 80 high', expand('ui/{Baccarat/{clear,deal,rebet},CasinoWar/{clear,deal,rebet,surrender,war}}_button'), (all) => all.every((s) => s.h <= 80)],
  ['history tab at least 112 x 507', ['ui/Roulette/history_tab'], ([s]) => s.w >= 112 && s.h >= 507],
  ['chips alike', expand('ui/Roulette/coin_blank{0..3}'), (all) => all.every((s) => s.w === all[0].w && s.h === all[0].h)],
  ['symbols and win box are 148 x 159', expand('ui/Slots/{win_box,theme{1..8}/items/{Diamond,7,Star,Lemon,Apple,A,K,Q,J,10,Bonus,Wild}}'), (all) => all.every((s) => s.w === 148 && s.h === 159)],
  ['reel strips 148 wide, dividing 3,816', expand('ui/Slots/theme{1..8}/column'), (all) => all.every((s) => s.w === 148 && 3816 % s.h === 0)],
  ['theme grounds full screen', expand('ui/Slots/theme{1..8}/background'), (all) => all.every((s) => s.w === 1366 && s.h === 768)],
  ['frames hold the 740 x 477 reels', expand('ui/Slots/theme{1..8}/frame'), (all) => all.every((s) => s.w >= 740 && s.h >= 477)],
  ['theme buttons at most 456 high', expand('ui/Slots/theme{1..8}/theme_button'), (all) => all.every((s) => s.h <= 456)],
  ['jackpot panel at least 183 x 44', ['ui/Slots/jackpot_panel'], ([s]) => s.w >= 183 && s.h >= 44],
  ['win line wider than high', ['ui/Slots/win_line'], ([s]) => s.w > s.h],
  ['auto-spin button at most 55 high', ['ui/Slots/auto-spin-button'], ([s]) => s.h <= 55],
  ['small badges', expand('ui/Slots/{payouts_title,wild_badge,bonus_badge}'), ([p, w, b]) => p.h <= 50 && w.h <= 90 && b.h <= 90],
  ['free-spin frames alike', expand('ui/FreeSpin/free_spin{0001..0096}'), (all) => all.every((s) => s.w === all[0].w && s.h === all[0].h)],
  ['city grounds exactly full screen', expand('ui/Cities/city{1..8}/back'), (all) => all.every((s) => s.w === 1366 && s.h === 768)],
  ['betting table at least 905 x 467', ['ui/Roulette/roulette_bettable'], ([s]) => s.w >= 905 && s.h >= 467],
  ['wheel square and large enough for the ball at 135', ['ui/Roulette/roulette_spin'], ([s]) => s.w === s.h && s.w / 2 > 135],
  ['bowl holds its track at 230', ['ui/Roulette/roulette_spin_back'], ([s]) => s.w === s.h && s.w >= 480],
  ['ball at most 20 across', ['ui/Roulette/roulette_ball'], ([s]) => s.w <= 20 && s.h <= 20],
  ['close and reset alike', expand('ui/Roulette/{close,reset}_button'), ([a, b]) => a.w === b.w && a.h === b.h],
  ['bar no taller than 139', ['ui/Roulette/buttons/bar_back'], ([s]) => s.h <= 139],
  ['bonus wheels square', expand('ui/Wheel/{wheelbonus,mega_wheelbonus}_wheel'), (all) => all.every((s) => s.w === s.h)],
  ['hub buttons within radius 100', expand('ui/Wheel/{wheelbonus,mega_wheelbonus}_button'), (all) => all.every((s) => s.w <= 200 && s.h <= 200)],
  [
    'chest frames alike and under 0.478 of the back',
    ['ui/Chests/bonus_chests_back', ...expand('ui/Chests/bonus_chests_{empty_{1..4},in_{1..8}}')],
    ([back, ...frames]) => frames.every((s) => s.w === frames[0].w && s.h === frames[0].h && s.w <= 0.478 * back.w),
  ],
];

test('layout figures hold', () => {
  for (const [what, names, check] of rules) assert.ok(check(names.map(size)), what);
});
