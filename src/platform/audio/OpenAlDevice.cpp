#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OggVorbisReader.h"
#include "platform/audio/WavReader.h"

namespace hw {

namespace {

// One-shots of all sources share this many voices; the oldest is taken when all sound.
constexpr std::size_t kOneShotVoices = 12;
// The mix rate of the no-output fallback: nobody hears it, so it can be cheap.
constexpr int kLoopbackRate = 22050;
// No source feeds an effect (no reverb or echo slots): without sends every one of the
// context's voices, made up front, is smaller (0.7 MB less for OpenAL Soft's 256).
constexpr ALCint kAuxiliarySends = 0;
// Compressed clips longer than this are decoded as they play instead of held whole: a
// level's 16 s ambience held whole is 0.7 MB, streamed it keeps 2 s. Shorter ones (the
// birds, played by several sources at once) share one buffer instead.
constexpr double kStreamAboveSeconds = 14;
// A stream keeps this many buffers of this length queued: enough for slow frames.
constexpr int kStreamBuffers = 4;
constexpr double kStreamBufferSeconds = 0.5;

using SourceKey = const AudioSource*;

// A clip decoded while it plays: the decoder and the buffers it fills in turn.
struct Stream {
    std::string clip;
    std::unique_ptr<OggVorbisStream> decoder;
    ALuint buffers[kStreamBuffers] = {};
    std::vector<std::int16_t> scratch;
    bool ended = false;  // the decoder reached the end of a clip that does not loop
};

struct SourceVoice {
    ALuint source = 0;  // the clip's voice, made on first play
    std::unique_ptr<Stream> stream;  // set while the clip streams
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
    // Positions are given relative to the listener, and the game works out the distance
    // fall-off itself (the same numbers as the silent device), so OpenAL only pans.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    return s;
}

ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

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
        for (auto& [key, v] : voices_) release(key, v);
        for (auto& [clip, v] : handedOn_) release(nullptr, v);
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
        placeListener(scene);
        Runtime& rt = scene.runtime();
        if (loopback_) mix(rt.unscaledDeltaTime());
        for (AudioSource* s : sources()) sync(*s, s, voices_[s], rt.log());
        // Music handed on by the last scene that no source of this one took.
        for (auto& [clip, v] : handedOn_) release(nullptr, v);
        handedOn_.clear();
        dropUntakenCarried();
    }

    void sceneUnloading(Scene& scene) override {
        AudioDevice::sceneUnloading(scene);
        current();
        for (auto& [key, v] : voices_) release(key, v);
        voices_.clear();
    }

    void sourceDetached(AudioSource& s) override {
        auto it = voices_.find(&s);
        if (it == voices_.end()) return;
        current();
        if (handedOn(s) && it->second.source) {
            // Keep the clip's voice sounding for the next scene; its one-shots end here.
            for (auto& p : pool_)
                if (p.owner == &s) {
                    alSourceStop(p.source);
                    p.owner = nullptr;
                }
            handedOn_.emplace_back(s.clip, std::move(it->second));
        } else {
            release(it->first, it->second);
        }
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
        for (auto& [clip, v] : handedOn_)
            if (v.source && sounding(v.source)) ++n;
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
        const float gain = audibleGain(s);
        if (s.stopSerial() != v.stopSerial) {
            silence(key, v);
            v.stopSerial = s.stopSerial();
        }
        if (s.playSerial() != v.playSerial) {
            v.playSerial = s.playSerial();
            if (s.clipInProgress()) start(s, v, gain, log);
            else if (v.source) alSourceStop(v.source);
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
        if (v.stream && s.clipInProgress()) refill(s, v);

        // Pitch, gain, place, loop and pause follow the component every frame.
        const bool paused = s.isPaused();
        auto follow = [&](ALuint src, bool looping) {
            applyProperties(src, s, gain, looping);
            ALint state = AL_STOPPED;
            alGetSourcei(src, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING) alSourcePause(src);
            if (!paused && state == AL_PAUSED) alSourcePlay(src);
        };
        if (v.source) follow(v.source, s.loop && !v.stream);
        for (auto& p : pool_)
            if (p.owner == key) follow(p.source, false);
    }

    // Starts the source's clip from the beginning: whole from a cached buffer, or streamed.
    void start(AudioSource& s, SourceVoice& v, float gain, Log& log) {
        if (s.continuesCarried() && adoptHandedOn(s, v)) return;
        if (!v.source) v.source = newSource();
        if (!v.source) return;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);  // also empties a stream's queue
        if (shouldStream(s.clip)) {
            if (!openStream(s.clip, v, log)) return;
            for (ALuint b : v.stream->buffers)
                if (fill(s, *v.stream, b)) alSourceQueueBuffers(v.source, 1, &b);
        } else {
            dropStream(v);
            ALuint buffer = bufferFor(s.clip, log);
            if (!buffer) return;
            alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
        }
        alSourceRewind(v.source);
        applyProperties(v.source, s, gain, s.loop && !v.stream);
        alSourcePlay(v.source);
    }

    // Takes over the voice the previous scene's source of this clip left playing.
    bool adoptHandedOn(const AudioSource& s, SourceVoice& v) {
        auto it = std::find_if(handedOn_.begin(), handedOn_.end(), [&](const auto& h) { return h.first == s.clip; });
        if (it == handedOn_.end()) return false;
        release(nullptr, v);
        v.source = it->second.source;
        v.stream = std::move(it->second.stream);
        handedOn_.erase(it);
        if (!sounding(v.source)) alSourcePlay(v.source);
        return true;
    }

    bool shouldStream(const std::string& clip) {
        const auto file = clips().fileOf(clip);
        if (!ClipLibrary::isOggVorbis(file)) return false;
        const WavInfo* info = clips().find(clip, discard_);
        return info && info->seconds() > kStreamAboveSeconds;
    }

    bool openStream(const std::string& clip, SourceVoice& v, Log& log) {
        // The same clip again: back to its start.
        if (v.stream && v.stream->clip == clip && v.stream->decoder->rewind()) {
            v.stream->ended = false;
            return true;
        }
        std::string error;
        auto decoder = OggVorbisStream::open(clips().fileOf(clip), error);
        if (!decoder) {
            log.line("audio: clip '" + clip + "' not streamed: " + error);
            dropStream(v);
            return false;
        }
        if (!v.stream) {
            v.stream = std::make_unique<Stream>();
            alGenBuffers(kStreamBuffers, v.stream->buffers);
        }
        v.stream->clip = clip;
        v.stream->decoder = std::move(decoder);
        v.stream->ended = false;
        return true;
    }

    // The voice no longer streams: its buffers go (the voice must be stopped and emptied).
    void dropStream(SourceVoice& v) {
        if (!v.stream) return;
        alDeleteBuffers(kStreamBuffers, v.stream->buffers);
        v.stream.reset();
    }

    // Decodes the next piece of a stream into `buffer`; false when nothing is left.
    bool fill(const AudioSource& s, Stream& st, ALuint buffer) {
        if (st.ended) return false;
        const WavInfo& info = st.decoder->info();
        st.scratch.resize(static_cast<std::size_t>(kStreamBufferSeconds * info.sampleRate) * info.channels);
        std::size_t frames = 0;
        const std::size_t capacity = st.scratch.size() / info.channels;
        while (frames < capacity) {
            const std::size_t got =
                st.decoder->read(std::span(st.scratch).subspan(frames * info.channels, (capacity - frames) * info.channels));
            frames += got;
            if (got > 0) continue;
            // The end of the file: a loop goes on from its start, anything else ends here.
            if (s.loop && st.decoder->error().empty() && st.decoder->rewind()) continue;
            st.ended = true;
            break;
        }
        if (frames == 0) return false;
        alBufferData(buffer, formatOf(info.channels), st.scratch.data(),
                     static_cast<ALsizei>(frames * info.channels * sizeof(std::int16_t)), info.sampleRate);
        return true;
    }

    // Hands played buffers of a stream back to the decoder and queues them again.
    void refill(const AudioSource& s, SourceVoice& v) {
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint i = 0; i < processed; ++i) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            if (fill(s, *v.stream, b)) alSourceQueueBuffers(v.source, 1, &b);
        }
        // A frame that came too late lets the queue run dry: carry on where it stopped.
        ALint queued = 0, state = AL_STOPPED;
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (queued > 0 && state == AL_STOPPED && !s.isPaused()) alSourcePlay(v.source);
    }

    void applyProperties(ALuint src, const AudioSource& s, float gain, bool looping) const {
        alSourcef(src, AL_GAIN, gain);
        // OpenAL needs a positive pitch; the component's time stands still at 0.
        alSourcef(src, AL_PITCH, std::clamp(s.pitch(), 0.01f, 4.0f));
        alSourcei(src, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        if (s.spatial && listener().placed) {
            // Listener space (x right, y up, z ahead) to OpenAL's (ahead is -z).
            const Vec3 p = listenerSpace(listener(), s.object().position());
            alSource3f(src, AL_POSITION, p.x, p.y, -p.z);
        } else {
            alSource3f(src, AL_POSITION, 0, 0, 0);
        }
    }

    void silence(const SourceKey& key, SourceVoice& v) {
        if (v.source) alSourceStop(v.source);
        if (!key) return;  // a handed-on voice owns no one-shots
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
        dropStream(v);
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
        auto data = clips().decode(clip, error);
        if (data) {
            alGetError();
            alGenBuffers(1, &buffer);
            alBufferData(buffer, formatOf(data->info.channels), data->samples.data(),
                         static_cast<ALsizei>(data->samples.size() * sizeof(std::int16_t)), data->info.sampleRate);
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
    std::vector<std::pair<std::string, SourceVoice>> handedOn_;  // clip, its voice still sounding
    std::vector<OneShotVoice> pool_;
    std::uint64_t oneShotOrder_ = 0;
    std::map<std::string, ALuint, std::less<>> buffers_;
    Log discard_{false};  // the clip library has already said what is wrong with a clip
};

std::unique_ptr<AudioDevice> openDefault(const std::filesystem::path& soundsDir) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, kAuxiliarySends, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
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
                                 ALC_FREQUENCY, kLoopbackRate, ALC_MAX_AUXILIARY_SENDS, kAuxiliarySends, 0};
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
