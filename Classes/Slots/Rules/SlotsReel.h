#pragma once
// One reel of the machine: its counter, the cells it still has to travel and where its column stands.
//
// The column holds 27 cells; cell i (0 at the top) shows strip position (i - 3) mod 24. At counter c
// the column stands at -(24 - c) cells, so the window shows cells c to c + 2, that is strip positions
// c - 3, c - 2 and c - 1 from top to bottom. The win evaluation reads the same positions, so what the
// player sees is what is paid. Each cell step moves the column down one cell and lowers the counter.

#include "Classes/Slots/Rules/SlotsConfig.h"

class SlotsReel {
public:
    static constexpr int initialCounter = SlotsConfig::wheel_items_amount;
    static constexpr int columnCells = SlotsConfig::wheel_items_amount + SlotsConfig::rows;
    static constexpr float cellHeight = SlotsConfig::wheel_items_height;
    // Points per second at full speed; the last half turn runs at half speed.
    static constexpr float fullSpeed = 8000.0f;
    static constexpr int slowStepsLeft = SlotsConfig::wheel_items_amount / 2;

    // The strip position that cell `cell` of the column shows.
    static int cellStripPosition(int cell);
    // The strip position in visible row `row` (0 top, 2 bottom) at counter `counter`.
    static int stripPositionAt(int counter, int row);
    // The column position (in points, downwards negative) at which counter `counter` fills the window.
    static float columnPositionForCounter(int counter);
    // The counter a reel ends with when `target` is to stand in the bottom row.
    static int counterShowingAtBottom(int target);

    // Starts a travel of `steps` cells from where the reel stands.
    void start(int steps);
    // Moves the column by one frame of `dt` seconds, one counter step per whole cell passed, at full
    // speed and at half speed for the last half turn. Returns true in the frame in which the reel
    // stops; the column then stands exactly on the counter's cell.
    bool advance(float dt);

    int counter() const { return counter_; }
    int stepsLeft() const { return stepsLeft_; }
    bool spinning() const { return spinning_; }
    float columnPosition() const { return columnPositionForCounter(counter_) - travelled_; }

private:
    int counter_ = initialCounter;
    int stepsLeft_ = 0;
    bool spinning_ = false;
    // How far the column has moved past the counter's cell. Counting from the cell rather than from
    // the column's foot keeps reels with equal travels in step, whatever their counters.
    float travelled_ = 0.0f;
};
