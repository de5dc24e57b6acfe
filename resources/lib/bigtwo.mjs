// The fifteen pages of the Big Two tutorial. They teach the rules as the table plays them:
// ranks 3 low to 2 high, suits diamonds, clubs, hearts, spades; singles, pairs, triples and
// five-card hands; the ten straights (J-Q-K-A-2 and 2-3-4-5-6 count, A-2-3-4-5 does not);
// bombs and their bonus; and the points paid for the cards left at the end. The figures are
// those of the default rule points.
import { rect, path, group } from './svg.mjs';
import { brass, felt, white } from './palette.mjs';
import { text, panel, plate } from './kit.mjs';
import { cardFace } from './cards.mjs';

export const PAGE = { w: 630, h: 360 };
const CARD = { w: 54, h: 76, step: 33 };
const LINE = 27;
const PAIR_Y = 114;

// Two labelled hands side by side, as the pages on hand kinds and bombs compare them.
function sideBySide([leftCards, leftLabel], [rightCards, rightLabel]) {
  return [
    { cards: leftCards, x: 170, y: PAIR_Y, label: leftLabel },
    { cards: rightCards, x: 460, y: PAIR_Y, label: rightLabel },
  ];
}

// A page is a title, rows of cards and lines of text. Cards are written as "10H", "AS".
export const PAGES = [
  {
    title: 'Welcome to Big Two!',
    rows: [{ cards: ['3D', '7C', '10H', 'KS', '2S'], y: 150 }],
    text: ['Two to four players each get 13 cards.', 'Be the first to play all of your cards!'],
    textY: 245,
  },
  {
    title: 'Card Ranks',
    rows: [{ cards: ['3C', '4C', '5C', '6C', '7C', '8C', '9C', '10C', 'JC', 'QC', 'KC', 'AC', '2C'], y: 145, step: 40 }],
    text: ['From the lowest to the highest:', '3 4 5 6 7 8 9 10 J Q K A 2', 'The 2 is the highest rank of all.'],
    textY: 230,
  },
  {
    title: 'Suits',
    rows: [{ cards: ['3D', '3C', '3H', '3S'], y: 145, step: 64 }],
    text: ['Equal ranks are decided by the suit:', 'Diamonds < Clubs < Hearts < Spades', 'The 3 of Diamonds is the lowest card.'],
    textY: 235,
  },
  {
    title: 'Who Starts',
    rows: [{ cards: ['3D'], y: 150 }],
    text: ['In the first game, the player holding the', 'lowest card leads: the 3 of Diamonds', 'when four play. Then the last winner leads.'],
    textY: 235,
  },
  {
    title: 'Your Turn',
    rows: [
      { cards: ['9H'], x: 75, y: 150, label: 'Single' },
      { cards: ['7C', '7S'], x: 185, y: 150, label: 'Pair' },
      { cards: ['QD', 'QC', 'QH'], x: 320, y: 150, label: 'Triple' },
      { cards: ['4D', '5S', '6C', '7H', '8D'], x: 505, y: 150, label: 'Five cards' },
    ],
    text: ['Lead with a single, a pair, a triple', 'or a five-card hand.'],
    textY: 262,
  },
  {
    title: 'Beat the Play',
    rows: [
      { cards: ['7H', '7C'], x: 200, y: 140, label: 'On the table' },
      { cards: ['7S', '7D'], x: 430, y: 140, label: 'Beats it' },
    ],
    arrow: { x1: 268, x2: 362, y: 140 },
    text: ['Play the same number of cards, and higher.', 'Same rank? The highest suit wins:', 'the pair with the Spade beats the Heart.'],
    textY: 240,
  },
  {
    title: 'Pass',
    rows: [{ cards: ['KS'], y: 135 }],
    text: ["Can't beat it, or want to wait? Tap PASS.", 'When all the others pass, the last player', 'to play leads again with any hand.'],
    textY: 235,
  },
  {
    title: 'Winning',
    rows: [{ cards: ['AS'], y: 135 }],
    text: ['The first to play the last card wins.', 'Everyone else pays points for the cards', 'still in hand: see Special Rules.'],
    textY: 235,
  },
  {
    title: 'Five-Card Hands',
    rows: [
      { cards: ['5D', '6S', '7C', '8H', '9D'], x: 115, y: 114, label: 'Straight' },
      { cards: ['3H', '7H', '9H', 'JH', 'KH'], x: 315, y: 114, label: 'Flush' },
      { cards: ['8D', '8C', '8S', '4H', '4S'], x: 515, y: 114, label: 'Full House' },
    ],
    text: ['Straight: five ranks in a row. J-Q-K-A-2 and', '2-3-4-5-6 are straights, A-2-3-4-5 is not.', 'Flush: five of one suit. Full House: three and two.'],
    textY: 222,
  },
  {
    title: 'Hand Ranks',
    rows: sideBySide([['9D', '9C', '9H', '9S', '4C'], 'Four of a Kind'], [['6S', '7S', '8S', '9S', '10S'], 'Straight Flush']),
    text: ['Higher kinds win: Straight < Flush < Full House', '< Four of a Kind < Straight Flush. Same kind:', 'the highest card decides; a Full House or Four', 'of a Kind goes by its three or four equal cards.'],
    textY: 212,
  },
  {
    title: 'Bombs',
    rows: sideBySide([['JD', 'JC', 'JH', 'JS', '3C'], '15 points'], [['3H', '4H', '5H', '6H', '7H'], '20 points']),
    text: ['Four of a Kind and Straight Flush are bombs.', 'When you play again and your bomb still stands,', 'each other player pays you its points.', 'A bomb still standing at the end pays too.'],
    textY: 212,
  },
  {
    title: 'Cards Left',
    table: [
      ['1 to 6 cards', '1 point each'],
      ['7 to 9 cards', '2 points each'],
      ['10 or 11 cards', '3 points each'],
      ['12 cards', '4 points each'],
      ['13 cards', '5 points each'],
    ],
    text: ['When the game ends, every loser pays for', 'the cards still in hand.'],
    textY: 290,
  },
  {
    title: 'Big 2s Left',
    rows: [{ cards: ['2D', '2C', '2H', '2S'], y: 140, step: 64 }],
    text: ['Each 2 still in your hand at the end', 'costs 10 points more.'],
    textY: 245,
  },
  {
    title: 'Bombs Left',
    rows: sideBySide([['7D', '7C', '7H', '7S'], '4 + 15 = 19 points'], [['8C', '9C', '10C', 'JC', 'QC'], '5 + 20 = 25 points']),
    text: ['Left with just four of a kind: 15 points more.', 'Just five cards forming a straight flush: 20 more.', 'Inside a bigger hand they cost nothing extra.'],
    textY: 222,
  },
  {
    title: 'The Winner Takes All',
    rows: [{ cards: ['2S'], y: 130 }],
    text: ['The winner collects the points of all losers.', 'In a coin room each point is worth the', "room's Card Value. The room sets the points."],
    textY: 232,
  },
];

function cardRow(doc, row) {
  const { cards, y } = row;
  const step = row.step ?? CARD.step;
  const width = CARD.w + step * (cards.length - 1);
  const cx = row.x ?? PAGE.w / 2;
  const x0 = cx - width / 2;
  const parts = cards.map((card, k) => {
    const rank = card.slice(0, -1);
    const suitName = card.slice(-1);
    return group(cardFace(doc, rank, suitName, x0 + k * step, y - CARD.h / 2, CARD.w, CARD.h), { filter: doc.shadow({ dy: 2, blur: 2, opacity: 0.5 }) });
  });
  if (row.label) parts.push(text(doc, row.label, cx, y + CARD.h / 2 + 18, { size: 20, fill: brass.light, stroke: felt.deep, maxWidth: Math.max(width + 40, 150) }));
  return parts.join('');
}

export function tutorialPage(doc, page) {
  const { w, h } = PAGE;
  doc.add(panel(doc, { x: 2, y: 2, w: w - 4, h: h - 4, r: 22, rimWidth: 7, ground: 'felt', shadow: false }));
  doc.add(text(doc, page.title, w / 2, 38, { size: 34, fill: brass.hi, stroke: brass.deep, maxWidth: w - 60 }));
  doc.add(rect(w / 2 - 140, 60, 280, 2, 1, { fill: brass.light, opacity: 0.6 }));
  for (const row of page.rows ?? []) doc.add(cardRow(doc, row));
  if (page.arrow) {
    const { x1, x2, y } = page.arrow;
    doc.add(path(`M${x1},${y}H${x2 - 14}M${x2 - 26},${y - 14}L${x2 - 8},${y}L${x2 - 26},${y + 14}`, { fill: 'none', stroke: brass.light, 'stroke-width': 7, 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }));
  }
  if (page.table) {
    page.table.forEach(([left, right], k) => {
      const y = 92 + k * 36;
      doc.add(plate(doc, { x: 110, y: y - 15, w: 410, h: 30, r: 12, fill: felt.deep, line: brass.dark, opacity: 0.75 }));
      doc.add(text(doc, left, 130, y, { size: 21, anchor: 'start', outline: 0.12 }));
      doc.add(text(doc, right, 500, y, { size: 21, anchor: 'end', fill: brass.light, outline: 0.12 }));
    });
  }
  page.text.forEach((line, k) => doc.add(text(doc, line, w / 2, page.textY + k * LINE, { size: 22, fill: white, maxWidth: w - 50, outline: 0.13 })));
}
