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
  [
    'chest frames alike and under 0.478 of the back',
    ['ui/Chests/bonus_chests_back', ...expand('ui/Chests/bonus_chests_{empty_{1..4},in_{1..8}}')],
    ([back, ...frames]) => frames.every((s) => s.w === frames[0].w && s.h === frames[0].h && s.w <= 0.478 * back.w),
  ],
];

test('layout figures hold', () => {
  for (const [what, names, check] of rules) assert.ok(check(names.map(size)), what);
});
