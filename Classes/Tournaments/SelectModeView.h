#pragma once
// The main menu's slots choice: a single game, handed back to the caller, or the tournaments
// screen, which this popup opens itself.

#include "Classes/Tournaments/TournamentPopup.h"

#include <cstdint>
#include <functional>

class SelectModeView : public TournamentPopup {
public:
    enum ModeType : int32_t { Single = 0 };

    static engine::Ref<SelectModeView> create(std::function<void(ModeType)> callback);
    std::string className() const override { return "SelectModeView"; }
    void ProcessButtonAction(engine::Button* button) override;

    explicit SelectModeView(std::function<void(ModeType)> callback)
        : callback_(std::move(callback)) {}

protected:
    bool init() override;

private:
    std::function<void(ModeType)> callback_;
};
