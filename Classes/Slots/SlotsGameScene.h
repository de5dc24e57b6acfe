#pragma once
// The slot machine: five reels over a themed frame, the bet and line controls, the spin with its
// free spins and auto spins, the win evaluation with the jackpot and the bonus round, and the win
// display. The scene is split by concern: building and controls (SlotsGameScene.cpp), the reels and
// the end of a round (SlotsGameSceneReels.cpp), the evaluation and the bonus round
// (SlotsGameSceneWins.cpp) and the win display (SlotsGameSceneDisplay.cpp).

#include "Classes/Shell/BaseScene.h"
#include "Classes/Slots/Rules/SlotsConfig.h"
#include "Classes/Slots/Rules/SlotsReel.h"
#include "Classes/Slots/Rules/SlotsWinEvaluation.h"
#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TopBar;
class JackpotPanel;

class SlotsGameScene : public BaseScene {
public:
    static constexpr int32_t TopBarZ = 100;
    static constexpr int32_t JackpotZ = 99;
    static constexpr int32_t JackpotBannerZ = 101;
    static constexpr char JackpotBannerPicture[] = "ui/Slots/jackpots_big.png";
    static constexpr char WinLinePicture[] = "ui/Slots/win_line.png";
    static constexpr char ReelStopSound[] = "music/SlotsSound/FinishedSpin";
    static constexpr float AutoSpinHoldSeconds = 1.2f;
    static constexpr char AutoSpinTimerKey[] = "autospin_timer";
    static constexpr char RoundTimerKey[] = "win_lines_timer";
    static constexpr std::array<int32_t, 4> AutoSpinCounts{25, 50, 100, 200};

    // Null when the scene cannot be built (a tournament id that names no slot tournament).
    static engine::Ref<engine::Scene> createScene(const std::string& theme, int32_t lines,
                                                  const std::string& tournamentId);
    static engine::Ref<SlotsGameScene> create(const std::string& theme, int32_t lines,
                                              const std::string& tournamentId);
    std::string className() const override { return "SlotsGameScene"; }
    // A machine that goes in the middle of a round ends it for the services too.
    ~SlotsGameScene() override;

    void onEnter() override;
    void update(float dt) override;
    void PlayBackgroundMusic();

    // Controls.
    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void onBetChanged();
    void updateLinesButtons(int32_t count);
    void enableInput(bool enabled);
    void showAutoSpinPanel();
    void showNotEnoughView();
    void onBackButtonPressed();
    void initLinesButtons();
    engine::Vec2 getLineButtonPosition(int32_t line) const;
    // The scale at which the machine and its line buttons fit the visible width (1 when they do).
    float machineFitScale(float frameHalfWidth) const;

    // Reels and the round.
    void createWheel(int32_t reel, engine::Clip* layout);
    void startSpin();
    // Has what a win may show decoded ahead, off the frame loop.
    void preloadWinPictures();
    // Decodes the sounds of a spin and its wins with the machine.
    void preloadSpinSounds();
    // The sound of a winning line of `run` symbols.
    std::string lineSound(uint32_t run) const;
    void autoSpin(int32_t count);
    void SpinTo(const std::array<std::string, SlotsConfig::reels>& symbols);
    void updateWheels(float dt);
    void onSpinEnded();
    void showRewardedVideoFreeSpin();

    // Evaluation and the bonus round.
    void CheckWinConditions();
    void handlePendingCalls();
    void handleBigWin();
    void handleLevelUp();
    void handleBonus();
    void showBonusGame();
    void onBonusViewEnded(int64_t amount);

    // Win display.
    void setWinAmountLabel(int64_t target, float fraction);
    void lightUpWinConditions(size_t index);
    void lightUpWinBoxes(int32_t line, engine::Color3B colour, int32_t count);
    void lightUpWinLines(int32_t line, engine::Color3B colour, bool preview);
    void createWinLine(engine::Vec2 from, engine::Vec2 to, engine::Color3B colour);
    void lightUpAllWinLinesTo(int32_t count);
    void hideWinLines();
    void hideWinBoxes();
    void initWinBoxes(engine::Node* layer);
    void showJackpotBanner(uint32_t jackpot);

    // What tests and the driver read.
    const std::string& themeName() const { return themeName_; }
    int32_t activeLines() const { return activeLines_; }
    int32_t maxLines() const { return maxLines_; }
    int32_t betPerLine() const { return betPerLine_; }
    int64_t totalBet() const { return totalBet_; }
    int64_t spinWin() const { return spinWin_; }
    int32_t stripSet() const { return stripSet_; }
    bool isSpinning() const { return isSpinning_; }
    // Spins evaluated in this visit.
    int32_t spinsEvaluated() const { return spinsEvaluated_; }
    bool isRoundRunning() const { return round_ != Round::Idle; }
    bool isAutoSpin() const { return isAutoSpin_; }
    int32_t autoSpinsLeft() const { return autoSpinsLeft_; }
    bool isFreeSpin() const { return isFreeSpin_; }
    int32_t freeSpinsLeft() const { return freeSpinsLeft_; }
    const std::vector<SlotsWinningLine>& winningLines() const { return winningLines_; }
    std::array<int32_t, SlotsConfig::reels> reelCounters() const;
    engine::Clip* reelWindow(int32_t reel) const { return windows_[static_cast<size_t>(reel)]; }
    engine::Node* winLineLayer() const { return winLineLayer_; }
    engine::Node* machine() const { return machine_; }

    SlotsGameScene(std::string theme, int32_t lines, std::string tournamentId)
        : themeName_(std::move(theme))
        , tournamentId_(std::move(tournamentId))
        , maxLines_(lines) {}

protected:
    bool init() override;

private:
    // Where a round stands. No spin starts while one runs, and the end of a round waits for the
    // reels and the evaluation.
    enum class Round { Idle, Spinning, Settling };

    void buildMachine();
    void buildControlPanel();
    void buildCounters();
    void buildAutoSpinPanel();
    engine::Ref<engine::Button> addPanelButton(engine::Node* parent, const std::string& normal,
                                               const std::string& pressed, const std::string& caption,
                                               const std::string& name, engine::Vec2 position);
    engine::Label* addField(engine::Node* parent, const std::string& caption, engine::Vec2 position,
                            float width);
    void showSpinsCounters();
    void setSpinButtonStop(bool stop);
    void changeBet(int32_t step);
    void showOffersBetweenSpins();
    void showVideoOffer();
    void stopReel(int32_t reel);
    void creditWin(int64_t coins, uint32_t experience, bool levelUp);
    void reportTournamentPoints(int64_t points);
    // Moves the round on and tells the services when one starts or ends.
    void setRound(Round next);
    engine::Vec2 cellPoint(int32_t line, int32_t reel) const;

    std::string themeName_;
    std::string tournamentId_;
    int32_t chapter_ = 1;
    int32_t maxLines_ = SlotsConfig::lines;
    int32_t activeLines_ = SlotsConfig::lines;
    size_t betIndex_ = 0;
    int32_t betPerLine_ = 0;
    int64_t totalBet_ = 0;
    bool spinHeldInAuto_ = false;

    int32_t stripSet_ = 0;
    std::array<SlotsReel, SlotsConfig::reels> reels_{};
    std::array<engine::Node*, SlotsConfig::reels> columns_{};
    std::array<engine::Clip*, SlotsConfig::reels> windows_{};
    bool isSpinning_ = false;
    Round round_ = Round::Idle;
    bool isAutoSpin_ = false;
    int32_t autoSpinsLeft_ = 0;
    bool isFreeSpin_ = false;
    int32_t freeSpinsLeft_ = 0;
    bool rewardAfterAutoRun_ = false;
    bool rewardAfterStop_ = false;

    int64_t spinWin_ = 0;
    int32_t spinsEvaluated_ = 0;
    std::vector<SlotsWinningLine> winningLines_;
    std::deque<std::function<void()>> pendingCalls_;
    bool isShowingWinLines_ = false;
    bool isBonusPending_ = false;
    bool isBonusViewOpen_ = false;

    engine::Node* machine_ = nullptr; // the reel area's centre
    TopBar* topBar_ = nullptr;
    JackpotPanel* jackpotPanel_ = nullptr;
    engine::Node* lineButtonLayer_ = nullptr;
    engine::Node* winBoxLayer_ = nullptr;
    engine::Node* winLineLayer_ = nullptr;
    engine::Node* lineShow_ = nullptr;
    std::array<engine::Picture*, SlotsConfig::reels * SlotsConfig::rows> winBoxes_{};
    engine::Button* spinButton_ = nullptr;
    std::vector<engine::Button*> panelButtons_;
    engine::Picture* autoSpinPanel_ = nullptr;
    engine::Picture* autoSpinCounter_ = nullptr;
    engine::Label* autoSpinCounterLabel_ = nullptr;
    engine::Picture* freeSpinCounter_ = nullptr;
    engine::Label* freeSpinCounterLabel_ = nullptr;
    engine::Label* totalBetLabel_ = nullptr;
    engine::Label* winLabel_ = nullptr;
    engine::Label* betLabel_ = nullptr;
    engine::Label* linesLabel_ = nullptr;
};
