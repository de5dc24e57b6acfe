#include "Classes/Slots/Rules/SlotsReel.h"

namespace {
constexpr int stripLength = SlotsConfig::wheel_items_amount;

int wrap(int position) {
    const int wrapped = position % stripLength;
    return wrapped < 0 ? wrapped + stripLength : wrapped;
}
} // namespace

int SlotsReel::cellStripPosition(int cell) {
    return wrap(cell - SlotsConfig::rows);
}

int SlotsReel::stripPositionAt(int counter, int row) {
    return cellStripPosition(counter + row);
}

float SlotsReel::columnPositionForCounter(int counter) {
    return -static_cast<float>(stripLength - counter) * cellHeight;
}

int SlotsReel::counterShowingAtBottom(int target) {
    return wrap(target) + 1;
}

void SlotsReel::start(int steps) {
    stepsLeft_ = steps;
    spinning_ = steps > 0;
    travelled_ = 0.0f;
}

bool SlotsReel::advance(float dt) {
    // The speed is chosen cell by cell, not once per frame: a long frame that crosses into the last
    // half turn slows down where the reel does, so a reel with more cells to go never stops earlier.
    float timeLeft = dt;
    while (spinning_ && timeLeft > 0.0f) {
        const float speed = stepsLeft_ > slowStepsLeft ? fullSpeed : fullSpeed / 2.0f;
        const float toNextCell = (cellHeight - travelled_) / speed;
        if (timeLeft < toNextCell) {
            travelled_ += speed * timeLeft;
            return false;
        }
        timeLeft -= toNextCell;
        travelled_ = 0.0f;
        // Counter 0 is counter 24: the same cells one whole strip higher, so the column jumps up unseen.
        counter_ = counter_ == 1 ? stripLength : counter_ - 1;
        if (--stepsLeft_ == 0) {
            spinning_ = false;
            return true;
        }
    }
    return false;
}
