// The Big Two tutorial must teach the rules the table plays by: every example hand on its
// pages is what its caption says, by the table's own ranking of cards and hands.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { sourceDir } from './helpers.mjs';

const { PAGES } = await import(path.join(sourceDir, 'lib/bigtwo.mjs'));

// Card numbers as the table counts them: weight 3 (0) up to 2 (12), then the suit
// diamonds, clubs, hearts, spades.
const RANKS = ['3', '4', '5', '6', '7', '8', '9', '10', 'J', 'Q', 'K', 'A', '2'];
const SUITS = ['D', 'C', 'H', 'S'];
const number = (card) => RANKS.indexOf(card.slice(0, -1)) * 4 + SUITS.indexOf(card.slice(-1));

function straight(weights) {
  let run = 0;
  for (let w = 0; w < 13; w++) {
    const p = w === 0 ? 12 : w - 1;
    run = weights.has(w) && weights.has(p) ? run + 1 : 0;
    if (run === 4) return true;
  }
  return false;
}

// The kind and ranking of a played group, or null when it cannot be played.
function classify(cards) {
  const nums = cards.map(number);
  assert.ok(nums.every((n) => n >= 0), `${cards} holds a card that does not exist`);
  const weight = (n) => Math.floor(n / 4);
  const high = Math.max(...nums);
  const counts = new Map();
  for (const n of nums) counts.set(weight(n), (counts.get(weight(n)) ?? 0) + 1);
  const most = Math.max(...counts.values());
  const at = [...counts].find(([, c]) => c === most)[0];
  if (nums.length <= 3) {
    if (counts.size !== 1) return null;
    return { kind: ['Single', 'Pair', 'Triple'][nums.length - 1], rank: high };
  }
  if (nums.length !== 5) return null;
  if (most === 4) return { kind: 'Four of a Kind', rank: at * 4 };
  if (most === 3 && counts.size === 2) return { kind: 'Full House', rank: at * 4 };
  const flush = new Set(nums.map((n) => n % 4)).size === 1;
  const run = straight(new Set(counts.keys()));
  if (flush && run) return { kind: 'Straight Flush', rank: high };
  if (flush) return { kind: 'Flush', rank: high };
  if (run) return { kind: 'Straight', rank: high };
  return null;
}

const FIVE = ['Straight', 'Flush', 'Full House', 'Four of a Kind', 'Straight Flush'];
function beats(a, b) {
  const [x, y] = [classify(a), classify(b)];
  if (!x || a.length !== b.length) return false;
  if (x.kind !== y.kind) return a.length === 5 && FIVE.indexOf(x.kind) > FIVE.indexOf(y.kind);
  return x.rank > y.rank;
}

// What a hand left at the end costs with the default rule points.
function leftCost(cards) {
  const n = cards.length;
  const rate = n >= 13 ? 5 : n >= 12 ? 4 : n >= 10 ? 3 : n >= 7 ? 2 : 1;
  const kind = n === 4 && new Set(cards.map((c) => c.slice(0, -1))).size === 1 ? 'Four of a Kind' : n === 5 ? classify(cards)?.kind : null;
  return n * rate + cards.filter((c) => c.startsWith('2')).length * 10 + (kind === 'Four of a Kind' ? 15 : kind === 'Straight Flush' ? 20 : 0);
}

const rows = PAGES.flatMap((page) => (page.rows ?? []).map((row) => ({ page: page.title, ...row })));

test('the ranking used here is the table one', () => {
  for (const [cards, kind] of [
    [['JS', 'QC', 'KD', 'AH', '2C'], 'Straight'],
    [['2D', '3C', '4S', '5H', '6D'], 'Straight'],
    [['AD', '2C', '3S', '4H', '5D'], null],
    [['AS', '2S', '3S', '4S', '5S'], 'Flush'],
    [['7C', '7S', '7D', '7H', '9C'], 'Four of a Kind'],
  ]) {
    assert.equal(classify(cards)?.kind ?? null, kind, cards.join(' '));
  }
  assert.ok(beats(['2S'], ['2H']) && !beats(['2H'], ['2S']));
  assert.ok(beats(['2D', '3C', '4S', '5H', '6D'], ['10S', 'JS', 'QD', 'KH', 'AS']), 'a straight up to the 2 is ranked by its 2');
});

test('every example hand is what its caption says', () => {
  const captions = {
    Single: 'Single',
    Pair: 'Pair',
    Triple: 'Triple',
    Straight: 'Straight',
    Flush: 'Flush',
    'Full House': 'Full House',
    'Four of a Kind': 'Four of a Kind',
    'Straight Flush': 'Straight Flush',
    '15 points': 'Four of a Kind',
    '20 points': 'Straight Flush',
  };
  for (const row of rows.filter((r) => captions[r.label])) {
    assert.equal(classify(row.cards)?.kind, captions[row.label], `${row.page}: ${row.cards.join(' ')}`);
  }
  const five = rows.find((r) => r.label === 'Five cards');
  assert.ok(five && classify(five.cards), 'the five-card example is a playable hand');
});

test('the pages show the plays, order and costs they claim', () => {
  const beat = PAGES.find((p) => p.title === 'Beat the Play').rows;
  assert.ok(beats(beat[1].cards, beat[0].cards), 'the second pair beats the first');
  const suits = PAGES.find((p) => p.title === 'Suits').rows[0].cards;
  assert.deepEqual(suits.map(number), [...suits.map(number)].sort((a, b) => a - b), 'suits are shown from the lowest');
  assert.equal(number(PAGES.find((p) => p.title === 'Who Starts').rows[0].cards[0]), 0, 'the lowest card leads');
  const ranks = PAGES.find((p) => p.title === 'Card Ranks').rows[0].cards;
  assert.deepEqual(ranks.map((c) => c.slice(0, -1)), RANKS);
  assert.match(PAGES.flatMap((p) => p.text).join(' '), /J-Q-K-A-2 and\s+2-3-4-5-6 are straights, A-2-3-4-5 is not/);
  for (const row of rows.filter((r) => /= \d+ points/.test(r.label ?? ''))) {
    assert.equal(leftCost(row.cards), Number(row.label.match(/= (\d+)/)[1]), `${row.page}: ${row.label}`);
  }
});
