#pragma once
// An audio source on a scene object: one clip it plays (optionally looping) and any
// number of overlapping one-shots of other clips; either at the listener or, when
// `spatial`, placed at its object in the world.
//
// The component keeps the truth about what is playing, so the game and its tests read the
// same state with or without a sound device: its own per-frame update advances the time
// into the clip by the real (unscaled) frame time x pitch — sound runs on while the time
// scale is 0, as pause dialogs expect, and those mute the master volume instead. A clip
// started this frame starts counting on the next one. A non-looping clip stops playing
// when that time reaches the clip's length, read from its WAV header; a looping one wraps.
// A clip that does not exist is logged once and plays nothing. The device (AudioDevice)
// reads this state once a frame and makes it audible.
//
// Like the engines the game was designed for: calls on a source whose object is inactive
// (or which is disabled) do nothing; deactivating or disabling it stops everything it
// plays; `playOnAwake` plays the clip the first time the source becomes active and enabled.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/VolumeLevels.h"

namespace hw {

class AudioDevice;

class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    // --- scene fields ------------------------------------------------------------------
    std::string clip;          ///< clip name: assets/sounds/<clip>.wav
    bool loop = false;
    bool playOnAwake = false;  ///< off unless the scene asks for it
    float volume = 1.0f;       ///< source gain, 0..1
    float pitchValue = 1.0f;   ///< scene field "pitch"; read and set through pitch()/setPitch()
    /// "effects" or "music": whose volume level scales this source. Another name is
    /// logged when the source wakes and counts as "effects".
    std::string group = "effects";
    /// Placed in the world: heard from where the object is, panned and fading with
    /// distance from the listener (full up to minDistance, silent at maxDistance).
    /// Otherwise it plays at the listener, as music and the interface do.
    bool spatial = false;
    float minDistance = 5;
    float maxDistance = 120;
    /// Music that runs on through scene changes: when the next scene starts a carry-over
    /// source of the same clip, that source goes on from where this one was instead of
    /// starting the clip again (menu music from screen to screen).
    bool carryOver = false;

    // --- operations --------------------------------------------------------------------
    /// Plays `clip` from the start (restarting it if it plays or is paused).
    void play();
    /// Plays `clipName` once over whatever plays already; recorded in oneShotsPlayed().
    void playOneShot(const std::string& clipName);
    /// Stops the clip and every one-shot.
    void stop();
    /// Holds the clip and the one-shots where they are (only when something plays).
    void pause();
    void unPause();

    // --- state -------------------------------------------------------------------------
    /// The clip is playing (not paused, not finished).
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    float pitch() const { return pitchValue; }
    AudioGroup audioGroup() const;
    /// Speed and tone; 1 is normal. Time stands still at 0 or below.
    void setPitch(float pitch) { pitchValue = pitch; }
    /// Seconds into the clip.
    double time() const { return position_; }
    /// Length of `clip` in seconds as last played (0 before, or when it is missing).
    double clipLength() const { return length_; }
    /// play() calls accepted (the source was active), whether or not the clip exists.
    int playCount() const { return playCount_; }
    /// Clip names of accepted playOneShot() calls, in order.
    const std::vector<std::string>& oneShotsPlayed() const { return oneShotsPlayed_; }
    /// One-shots still sounding.
    std::size_t oneShotsActive() const { return oneShots_.size(); }

    // --- for the device ------------------------------------------------------------------
    /// The clip is playing or paused (started and not yet stopped or finished).
    bool clipInProgress() const { return playing_; }
    /// The last play() went on with the clip a carry-over source of the previous scene
    /// handed on (the device keeps that voice instead of starting a new one).
    bool continuesCarried() const { return continued_; }
    /// Rises at every accepted play(): the device restarts its voice (or, when the clip
    /// could not be played, silences it).
    std::uint64_t playSerial() const { return playSerial_; }
    /// Rises at every stop (also deactivation): the device silences all voices.
    std::uint64_t stopSerial() const { return stopSerial_; }
    /// oneShotsPlayed() entries from this index on came after the last stop.
    std::size_t firstOneShotAfterStop() const { return oneShotsAtStop_; }
    /// False for one-shots whose clip was missing (they are recorded but not played).
    bool oneShotPlayable(std::size_t index) const { return index < playable_.size() && playable_[index]; }

    void awake() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct OneShot {
        double remaining;
        std::uint64_t startFrame;
    };
    bool accepts(const char* what);
    float timeStep() const;

    AudioDevice* device_ = nullptr;  // signed in with, from awake to destruction
    bool playing_ = false;
    bool continued_ = false;
    bool paused_ = false;
    bool awakePlayed_ = false;
    bool warnedInactive_ = false;
    double position_ = 0;
    double length_ = 0;
    std::uint64_t startFrame_ = 0;
    int playCount_ = 0;
    std::uint64_t playSerial_ = 0;
    std::uint64_t stopSerial_ = 0;
    std::size_t oneShotsAtStop_ = 0;
    std::vector<OneShot> oneShots_;
    std::vector<std::string> oneShotsPlayed_;
    std::vector<bool> playable_;
};

}  // namespace hw
