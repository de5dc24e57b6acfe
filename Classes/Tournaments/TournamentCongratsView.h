#pragma once
// The place and prize of a finished tournament period; the player claims the prize or closes the
// popup without it. What either does is the caller's continuation.

#include "Classes/Tournaments/TournamentPopup.h"

#include <cstdint>
#include <functional>
#include <string>

class TournamentCongratsView : public TournamentPopup {
public:
    static constexpr char Font[] = "fonts/Berlin.ttf";
    static constexpr float MessageSize = 28;

    // The callback gets true for "claim" and false for "close".
    static engine::Ref<TournamentCongratsView> create(uint64_t place, uint64_t prize,
                                                      const std::string& title,
                                                      std::function<void(bool claimed)> callback);
    std::string className() const override { return "TournamentCongratsView"; }
    void ProcessButtonAction(engine::Button* button) override;

    TournamentCongratsView(uint64_t place, uint64_t prize, std::string title,
                           std::function<void(bool)> callback)
        : place_(place)
        , prize_(prize)
        , title_(std::move(title))
        , callback_(std::move(callback)) {}

protected:
    bool init() override;

private:
    uint64_t place_;
    uint64_t prize_;
    std::string title_;
    std::function<void(bool)> callback_;
};
