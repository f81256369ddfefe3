#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavReader.h"

namespace hw {

namespace {

// One-shots of all sources share this many voices; the oldest is taken when all sound.
constexpr std::size_t kOneShotVoices = 12;
// The mix rate of the no-output fallback: nobody hears it, so it can be cheap.
constexpr int kLoopbackRate = 22050;

using SourceKey = const AudioSource*;

struct SourceVoice {
    ALuint source = 0;  // the clip's voice, made on first play
    std::uint64_t playSerial = 0;
    std::uint64_t stopSerial = 0;
    std::size_t oneShotsSeen = 0;
    bool silent = false;  // inactive and already silenced: nothing to do until it wakes
};

struct OneShotVoice {
    ALuint source = 0;
    SourceKey owner = nullptr;
    std::uint64_t startOrder = 0;
};

bool sounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

ALuint newSource() {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    // The game's sounds are not placed in the world: they play at the listener.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
}

class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(std::filesystem::path soundsDir, ALCdevice* device, ALCcontext* context, bool loopback,
                 std::string name)
        : AudioDevice(std::move(soundsDir)),
          device_(device),
          context_(context),
          loopback_(loopback),
          name_(std::move(name)) {
        current();
        if (loopback_)
            render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
        for (std::size_t i = 0; i < kOneShotVoices; ++i)
            if (ALuint s = newSource()) pool_.push_back({s});
    }

    ~OpenAlDevice() override {
        current();
        for (auto& [key, v] : voices_)
            if (v.source) alDeleteSources(1, &v.source);
        for (auto& p : pool_) alDeleteSources(1, &p.source);
        for (auto& [name, buffer] : buffers_)
            if (buffer) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    void listenerGainChanged() override {
        current();
        alListenerf(AL_GAIN, listenerGain());
    }

    void update(Scene& scene) override {
        current();
        Runtime& rt = scene.runtime();
        if (loopback_) mix(rt.unscaledDeltaTime());
        for (AudioSource* s : sources()) sync(*s, s, voices_[s], rt.log());
    }

    void sceneUnloading(Scene&) override {
        current();
        for (auto& [key, v] : voices_) release(key, v);
        voices_.clear();
    }

    void sourceDetached(AudioSource& s) override {
        auto it = voices_.find(&s);
        if (it == voices_.end()) return;
        current();
        release(it->first, it->second);
        voices_.erase(it);
    }

    std::string description() const override { return name_; }

    std::size_t voicesPlaying() const override {
        current();
        std::size_t n = 0;
        for (auto& [key, v] : voices_)
            if (v.source && sounding(v.source)) ++n;
        for (auto& p : pool_)
            if (sounding(p.source)) ++n;
        return n;
    }

private:
    // Several runtimes (tests) may each hold a device: make ours the one AL calls reach.
    void current() const { alcMakeContextCurrent(context_); }

    void sync(AudioSource& s, const SourceKey& key, SourceVoice& v, Log& log) {
        const auto& shots = s.oneShotsPlayed();
        if (!s.isActiveAndEnabled()) {
            if (!v.silent) silence(key, v);
            v.silent = true;
            v.playSerial = s.playSerial();
            v.stopSerial = s.stopSerial();
            v.oneShotsSeen = shots.size();
            return;
        }
        v.silent = false;
        const float gain = sourceGain(s);
        if (s.stopSerial() != v.stopSerial) {
            silence(key, v);
            v.stopSerial = s.stopSerial();
        }
        if (s.playSerial() != v.playSerial) {
            v.playSerial = s.playSerial();
            if (v.source) alSourceStop(v.source);
            ALuint buffer = s.clipInProgress() ? bufferFor(s.clip, log) : 0;
            if (buffer && !v.source) v.source = newSource();
            if (buffer && v.source) {
                alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
                alSourceRewind(v.source);
                applyProperties(v.source, s, gain, s.loop);
                alSourcePlay(v.source);
            }
        }
        for (std::size_t i = std::max(v.oneShotsSeen, s.firstOneShotAfterStop()); i < shots.size(); ++i) {
            if (!s.oneShotPlayable(i)) continue;
            ALuint buffer = bufferFor(shots[i], log);
            if (!buffer) continue;
            OneShotVoice* p = freeOneShotVoice();
            if (!p) break;
            alSourceStop(p->source);
            alSourcei(p->source, AL_BUFFER, static_cast<ALint>(buffer));
            applyProperties(p->source, s, gain, false);
            p->owner = key;
            p->startOrder = ++oneShotOrder_;
            alSourcePlay(p->source);
        }
        v.oneShotsSeen = shots.size();

        // Pitch, volume, loop and pause follow the component every frame.
        const bool paused = s.isPaused();
        auto follow = [&](ALuint src, bool looping) {
            applyProperties(src, s, gain, looping);
            ALint state = AL_STOPPED;
            alGetSourcei(src, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING) alSourcePause(src);
            if (!paused && state == AL_PAUSED) alSourcePlay(src);
        };
        if (v.source) follow(v.source, s.loop);
        for (auto& p : pool_)
            if (p.owner == key) follow(p.source, false);
    }

    static void applyProperties(ALuint src, const AudioSource& s, float gain, bool looping) {
        alSourcef(src, AL_GAIN, gain);
        // OpenAL needs a positive pitch; the component's time stands still at 0.
        alSourcef(src, AL_PITCH, std::clamp(s.pitch(), 0.01f, 4.0f));
        alSourcei(src, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }

    void silence(const SourceKey& key, SourceVoice& v) {
        if (v.source) alSourceStop(v.source);
        for (auto& p : pool_)
            if (p.owner == key) {
                alSourceStop(p.source);
                p.owner = nullptr;
            }
    }

    void release(const SourceKey& key, SourceVoice& v) {
        silence(key, v);
        if (v.source) {
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
            v.source = 0;
        }
    }

    OneShotVoice* freeOneShotVoice() {
        OneShotVoice* oldest = nullptr;
        for (auto& p : pool_) {
            ALint state = AL_STOPPED;
            alGetSourcei(p.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING && state != AL_PAUSED) return &p;
            if (!oldest || p.startOrder < oldest->startOrder) oldest = &p;
        }
        return oldest;
    }

    ALuint bufferFor(const std::string& clip, Log& log) {
        auto it = buffers_.find(clip);
        if (it != buffers_.end()) return it->second;
        ALuint buffer = 0;
        std::string error;
        const auto file = clips().fileOf(clip);
        auto wav = file.empty() ? std::nullopt : readWav(file, error);
        if (wav) {
            alGetError();
            alGenBuffers(1, &buffer);
            const ALenum format = wav->info.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alBufferData(buffer, format, wav->samples.data(),
                         static_cast<ALsizei>(wav->samples.size() * sizeof(std::int16_t)), wav->info.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
                error = clip + ": OpenAL refused the samples";
            }
        }
        if (!buffer) log.line("audio: clip '" + clip + "' not loaded: " + error);
        buffers_.emplace(clip, buffer);
        return buffer;
    }

    // The no-output fallback mixes only when asked: by the frame's real time.
    void mix(float seconds) {
        if (!render_ || seconds <= 0) return;
        pendingFrames_ += static_cast<double>(std::min(seconds, 0.5f)) * kLoopbackRate;
        const auto frames = static_cast<std::size_t>(pendingFrames_);
        if (frames == 0) return;
        pendingFrames_ -= static_cast<double>(frames);
        scratch_.resize(frames * 2);
        render_(device_, scratch_.data(), static_cast<ALCsizei>(frames));
    }

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    std::string name_;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    double pendingFrames_ = 0;
    std::vector<std::int16_t> scratch_;
    std::unordered_map<SourceKey, SourceVoice> voices_;
    std::vector<OneShotVoice> pool_;
    std::uint64_t oneShotOrder_ = 0;
    std::map<std::string, ALuint, std::less<>> buffers_;
};

std::unique_ptr<AudioDevice> openDefault(const std::filesystem::path& soundsDir) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::make_unique<OpenAlDevice>(soundsDir, device, context, false,
                                          std::string("OpenAL: ") + (name ? name : "default output"));
}

std::unique_ptr<AudioDevice> openWithoutOutput(const std::filesystem::path& soundsDir) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, kLoopbackRate, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(soundsDir, device, context, true, "OpenAL: no output");
}

}  // namespace

std::unique_ptr<AudioDevice> makeOpenAlDevice(Log& log, const std::filesystem::path& soundsDir) {
    if (auto device = openDefault(soundsDir)) return device;
    if (auto device = openWithoutOutput(soundsDir)) {
        log.line("audio: no sound device; OpenAL mixes without output");
        return device;
    }
    log.line("audio: no sound device; running silent");
    return std::make_unique<AudioDevice>(soundsDir);
}

}  // namespace hw
