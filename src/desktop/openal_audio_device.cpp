/*
 * Plays sounds through OpenAL, with libsndfile reading the files. A sound is either loaded whole
 * into one OpenAL buffer or kept as a path, which each voice opens for itself and feeds through a
 * short queue of buffers. Playing takes an idle source from a pool made at start and gives out a
 * fresh voice id, by which later calls find the source again. A thread refills the queues on a
 * real device, while a loopback device refills them as it mixes. Both work on the shared state
 * under one mutex. When no device opens, ids are still given out, but no voice stands behind them.
 */
#include "desktop/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "base/log.h"

namespace desktop {

namespace {

// Looks only for signs of an output: the ALSA device directory, a named PulseAudio server, or a
// PulseAudio or PipeWire socket in the runtime directory. The error_code overloads make an
// unreadable path count as absent instead of throwing.
bool HasSoundOutput() {
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) return true;
    if (const char* server = std::getenv("PULSE_SERVER"); server && server[0]) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && runtime[0] &&
           (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", error) ||
            std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", error));
}


/// libsndfile's view of a file held in memory.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    // Stays within 0 and the size of bytes; MemorySeek and MemoryRead both keep it there.
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* file) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size()); }

sf_count_t MemorySeek(sf_count_t offset, int whence, void* file) {
    auto& memory = *static_cast<MemoryFile*>(file);
    const sf_count_t size = static_cast<sf_count_t>(memory.bytes.size());
    // An offset counts from the current position, the end or, for any other whence, the start. In
    // a file of 100 bytes, -10 from the end gives 90, and a further +20 from there stops at 100.
    const sf_count_t base = whence == SEEK_CUR ? memory.position : whence == SEEK_END ? size : 0;
    memory.position = std::clamp<sf_count_t>(base + offset, 0, size);
    return memory.position;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* file) {
    auto& memory = *static_cast<MemoryFile*>(file);
    const sf_count_t size = static_cast<sf_count_t>(memory.bytes.size());
    // Near the end this gives a short count, and at the end 0, which libsndfile takes as the end
    // of the file. The upper bound cannot be negative, because position never passes size.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - memory.position);
    std::copy_n(memory.bytes.data() + memory.position, n, static_cast<std::uint8_t*>(out));
    memory.position += n;
    return n;
}

// Files are opened for reading only; this fills the write slot of the callback table and accepts
// no bytes.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemoryTell(void* file) { return static_cast<MemoryFile*>(file)->position; }

struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

/// Mixes every frame of more than two channels down to one.
std::vector<std::int16_t> MixToMono(const std::vector<std::int16_t>& samples, int channels) {
    // The division drops an incomplete last frame. channels must not be zero.
    std::vector<std::int16_t> mono(samples.size() / static_cast<std::size_t>(channels));
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        // The sum is an int, so adding several 16-bit samples does not overflow, and their mean
        // fits 16 bits again. Three channels of 300, 600 and -300 give 600 / 3 = 200.
        mono[frame] = static_cast<std::int16_t>(sum / channels);
    }
    return mono;
}

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* context) const {
        // A context must not be current when it is destroyed, so it is released first.
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
};

// Looks up an ALC extension function without a device. The result may be null, so Open checks it
// before use.
template <typename Function>
Function Extension(const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

/// A streamed voice keeps this many buffers of this many frames queued: about three quarters of a
/// second ahead at 44.1 kHz, topped up every kTopUpEvery, so that a frame that takes long is not heard.
constexpr int kFeedBuffers = 4;
// One buffer lasts 8192 / 44100, about 186 ms. Even at the highest pitch Play allows, 4, the full
// queue of four lasts about that long, well above the 50 ms between top-ups.
constexpr sf_count_t kFeedFrames = 8192;
constexpr auto kTopUpEvery = std::chrono::milliseconds(50);

/// The file and the queue of one voice that plays a streamed sound.
struct Feed {
    std::unique_ptr<SNDFILE, SndFileCloser> file;
    int channels = 0;  // the file's
    int sampleRate = 0;
    sf_count_t frames = 0;
    bool loop = false;
    // Set by Read alone. IsBusy uses it to tell a voice that is waiting for more samples from one
    // that is finished.
    bool ended = false;        // nothing more to read: what is queued is the rest
    sf_count_t position = 0;   // the next frame to read
    std::vector<ALuint> names;  // every buffer of the feed
    std::vector<ALuint> free;   // those not queued
    // Kept in step with the source's queue: TopUp adds at the back as it queues and drops from the
    // front as it unqueues. PlaybackSeconds relies on the front entry.
    std::deque<sf_count_t> queuedStarts;  // the file frame at which each queued buffer starts
    std::vector<std::int16_t> chunk;

    /// The next stretch of samples, from the beginning again when it loops; empty at the end.
    std::span<const std::int16_t> Read() {
        const auto width = static_cast<std::size_t>(channels);
        // Sized for the file's own channel count on every call, since the last call may have left
        // the chunk shorter, cut at the end of the file or mixed to mono.
        chunk.resize(static_cast<std::size_t>(kFeedFrames) * width);
        sf_count_t filled = 0;
        // One chunk can hold the end of the file and its beginning. A looping file of 10000 frames
        // gives 8192 at first; the next call reads the remaining 1808, seeks to 0 and adds 6384,
        // so there is no gap at the seam.
        while (filled < kFeedFrames && !ended) {
            const sf_count_t got = sf_readf_short(file.get(), chunk.data() + filled * channels, kFeedFrames - filled);
            if (got > 0) {
                filled += got;
                position += got;
                continue;
            }
            // Nothing read since the last start: an empty or unreadable file must not loop forever.
            if (!loop || position == 0 || sf_seek(file.get(), 0, SEEK_SET) < 0) {
                ended = true;
                break;
            }
            position = 0;
        }
        chunk.resize(static_cast<std::size_t>(filled) * width);
        if (channels > 2) chunk = MixToMono(chunk, channels);
        // The span points into chunk and holds only until the next Read. TopUp hands it to
        // alBufferData, which copies it, before reading again.
        return chunk;
    }
};

}  // namespace

// Decodes a whole file from memory to 16-bit samples, with anything above two channels mixed to
// one. Gives nothing when the header is unusable or the decoder reports an error.
std::optional<platform::Pcm> DecodeSoundFile(std::span<const std::uint8_t> fileBytes) {
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    // Declared before the file handle, so that it is destroyed after it: libsndfile keeps this
    // pointer and calls back through it until sf_close.
    MemoryFile memory{fileBytes};
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0)
        return std::nullopt;
    platform::Pcm pcm;
    pcm.channels = info.channels;
    pcm.sampleRate = info.samplerate;
    // The frame count can be an estimate (OGG); read until the decoder stops instead. Room for the
    // count it gives, bounded by what the file's size can hold, spares a long track's copies.
    const auto expected = static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels);
    // The limit only concerns memory set aside early. A file of 1000 bytes that claims a million
    // stereo frames reserves 8000 samples, not 2000000, and the vector still grows if more arrive.
    pcm.samples.reserve(std::min(expected, fileBytes.size() * 8));
    std::vector<std::int16_t> chunk(4096 * static_cast<std::size_t>(info.channels));
    for (;;) {
        const sf_count_t frames = sf_readf_short(file.get(), chunk.data(), 4096);
        if (frames <= 0)
            break;
        // sf_readf_short counts frames, so the sample count is frames times channels: 4096 stereo
        // frames are 8192 samples.
        pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    }
    // A read of 0 frames means either the end or a failure; only the error code tells them apart.
    // After a failure the part already decoded is dropped.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return std::nullopt;
    if (pcm.channels > 2) {
        pcm.samples = MixToMono(pcm.samples, pcm.channels);
        pcm.channels = 1;
    }
    return pcm;
}

struct OpenAlAudioDevice::State {
    struct Voice {
        ALuint source = 0;
        platform::VoiceId id = 0;  // 0 while free
        platform::SoundBufferId buffer = 0;
        // Marks a voice held back by SetPaused, or started while paused, so that resuming restarts
        // just those.
        bool pausedByUs = false;
        std::unique_ptr<Feed> feed;  // while it plays a streamed sound
    };

    // Declared before the context, so that members are destroyed in the right order: the context
    // first, then its device.
    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    // Set only for a loopback device; MixLoopback refuses to work without it.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    int maxVoices = 32;
    // With no device, the ids map to the name 0, so that Play still knows them.
    std::map<platform::SoundBufferId, ALuint> buffers;
    std::map<platform::SoundBufferId, std::string> streamed;  // their files
    // Filled once in Open and not resized while playing, so pointers from Find stay good as long
    // as the mutex is held.
    std::vector<Voice> voices;
    platform::SoundBufferId nextBuffer = 1;
    platform::VoiceId nextVoice = 1;
    bool paused = false;

    // Every call and the feeding thread take turns through the mutex.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread feeder;

    bool Open(const AudioOptions& options);
    void StartFeeding();
    void StopFeeding();
    // Id 0 is refused first because every free voice carries it. A voice that has finished keeps
    // its id until it is released or reused, so callers that need a sounding voice also ask
    // IsBusy.
    Voice* Find(platform::VoiceId id) {
        if (id == 0)
            return nullptr;
        const auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
        return it == voices.end() ? nullptr : &*it;
    }
    ALint SourceState(const Voice& voice) const {
        ALint value = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &value);
        return value;
    }
    bool IsBusy(const Voice& voice) const {
        if (voice.id == 0)
            return false;
        const ALint value = SourceState(voice);
        // A streamed voice that ran dry before its feed caught up is still playing.
        return value == AL_PLAYING || value == AL_PAUSED || (voice.feed && !voice.feed->ended);
    }
    // Returns a voice to the pool. Stopping and then setting AL_BUFFER to 0 detaches the whole
    // queue; OpenAL refuses to delete buffers that are still attached, so the feed's buffers go
    // only after that. It also works on a voice that is already free.
    void Release(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        if (voice.feed) {
            alDeleteBuffers(static_cast<ALsizei>(voice.feed->names.size()), voice.feed->names.data());
            voice.feed.reset();
        }
        voice.id = 0;
        voice.buffer = 0;
        voice.pausedByUs = false;
    }
    bool StartFeed(Voice& voice, const std::string& path, bool loop);
    void TopUp(Voice& voice);
    void TopUpAll() {
        for (auto& voice : voices)
            if (voice.feed)
                TopUp(voice);
    }
};

// Opens the file anew for this voice, so two voices can stream the same sound at different places.
// On failure the voice gets no feed. On success the queue is filled at once, and TopUp starts the
// source unless everything is paused.
bool OpenAlAudioDevice::State::StartFeed(Voice& voice, const std::string& path, bool loop) {
    auto feed = std::make_unique<Feed>();
    SF_INFO info{};
    feed->file.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!feed->file || info.channels <= 0 || info.samplerate <= 0)
        return false;
    feed->channels = info.channels;
    feed->sampleRate = info.samplerate;
    feed->frames = info.frames;
    feed->loop = loop;
    feed->names.resize(kFeedBuffers);
    // Clears any older error, so that the check below speaks only of alGenBuffers.
    alGetError();
    alGenBuffers(kFeedBuffers, feed->names.data());
    if (alGetError() != AL_NO_ERROR)
        return false;
    feed->free = feed->names;
    // The source may come from a looping buffered sound with AL_LOOPING still on, which would keep
    // its queued buffers from ever counting as processed.
    voice.feed = std::move(feed);
    // The source loops nothing itself: the feed starts the file again.
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    TopUp(voice);
    return true;
}

// Takes back the buffers already played, refills the free ones and restarts a source that ran dry.
// The caller holds the mutex and makes sure that the voice has a feed.
void OpenAlAudioDevice::State::TopUp(Voice& voice) {
    Feed& feed = *voice.feed;
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        feed.free.push_back(buffer);
        // OpenAL gives buffers back in the order they were queued, so the front entry belongs to
        // the one just removed.
        if (!feed.queuedStarts.empty())
            feed.queuedStarts.pop_front();
    }
    while (!feed.free.empty() && !feed.ended) {
        // Taken before Read, which moves position on past this buffer.
        const sf_count_t start = feed.position;
        const auto samples = feed.Read();
        if (samples.empty())
            break;
        const ALuint buffer = feed.free.back();
        const bool stereo = feed.channels == 2;
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), feed.sampleRate);
        alSourceQueueBuffers(voice.source, 1, &buffer);
        feed.free.pop_back();
        feed.queuedStarts.push_back(start);
    }
    // Ran dry while waiting for more: go on, unless everything is paused.
    if (!feed.queuedStarts.empty() && !paused && !voice.pausedByUs && SourceState(voice) != AL_PLAYING &&
        SourceState(voice) != AL_PAUSED)
        alSourcePlay(voice.source);
}

// The thread holds the mutex except while it waits, so top-ups never overlap a call from the game.
// It waits first, because StartFeed has already filled each new queue.
void OpenAlAudioDevice::State::StartFeeding() {
    feeder = std::thread([this] {
        std::unique_lock lock(mutex);
        while (!stopping) {
            wake.wait_for(lock, kTopUpEvery);
            if (!stopping)
                TopUpAll();
        }
    });
}

// Does nothing when no thread was started. The flag is set under the mutex, so the thread either
// sees it before waiting or is woken by the notify. The lock is let go before join, since the
// thread needs it to finish.
void OpenAlAudioDevice::State::StopFeeding() {
    if (!feeder.joinable())
        return;
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    feeder.join();
}

// Opens a real or loopback device, makes its context current and creates the sources. False may
// leave some members set; the constructor clears them.
bool OpenAlAudioDevice::State::Open(const AudioOptions& options) {
    const char* name = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
    std::vector<ALCint> attributes;
    if (options.loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return false;
        const auto openLoopback = Extension<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
        renderSamples = Extension<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
        if (!openLoopback || !renderSamples)
            return false;
        device.reset(openLoopback(name));
        attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                      ALC_FREQUENCY, options.loopbackSampleRate};
    } else {
        // A machine with no sound card and no sound server would only print the libraries'
        // complaints while failing: skip straight to silence.
        if (!HasSoundOutput()) return false;
        device.reset(alcOpenDevice(name));
    }
    if (!device)
        return false;
    // The attribute list is pairs of key and value closed by a 0. For a real device it holds
    // nothing but that 0.
    attributes.push_back(0);
    context.reset(alcCreateContext(device.get(), attributes.data()));
    if (!context || !alcMakeContextCurrent(context.get()))
        return false;
    // Sources are made one by one, so a driver that runs out leaves those already made. If 32 are
    // asked for and 20 succeed, the pool has 20 and MaxVoices then says 20; only none at all
    // counts as failure.
    for (int i = 0; i < options.maxVoices; ++i) {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            break;
        voices.push_back({source});
    }
    return !voices.empty();
}

OpenAlAudioDevice::OpenAlAudioDevice(const AudioOptions& options) : state(std::make_unique<State>()) {
    state->maxVoices = options.maxVoices;
    if (state->Open(options)) {
        state->maxVoices = static_cast<int>(state->voices.size());
        // A loopback device is fed as it mixes, so that a test hears the same samples every time.
        if (!options.loopback)
            state->StartFeeding();
        return;
    }
    base::Log::Info("No sound device: sounds are accepted and not heard");
    state->voices.clear();
    // The context goes before the device it belongs to. Available and the other calls test the
    // context, so it must be null here even if Open had created one.
    state->context.reset();
    state->device.reset();
}

// The thread is joined first, so that nothing else touches the sources. They are released and
// deleted before the shared buffers, which cannot be deleted while attached, and all of it happens
// before the context goes with state.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    state->StopFeeding();
    if (!state->context)
        return;
    for (auto& voice : state->voices) {
        state->Release(voice);
        alDeleteSources(1, &voice.source);
    }
    for (const auto& [id, buffer] : state->buffers)
        alDeleteBuffers(1, &buffer);
}

bool OpenAlAudioDevice::Available() { return state->context != nullptr; }

int OpenAlAudioDevice::MaxVoices() { return state->maxVoices; }

std::optional<platform::Pcm> OpenAlAudioDevice::Decode(std::span<const std::uint8_t> fileBytes) {
    return DecodeSoundFile(fileBytes);
}

// Loads samples into an OpenAL buffer and gives its id, or 0 when they are empty, have no valid
// rate, are neither mono nor stereo, or do not load.
platform::SoundBufferId OpenAlAudioDevice::CreateBuffer(const platform::Pcm& pcm) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 || pcm.samples.empty())
        return 0;
    const std::scoped_lock lock(state->mutex);
    // Buffered and streamed sounds draw from the same counter, so an id is in at most one of the
    // two maps.
    const platform::SoundBufferId id = state->nextBuffer++;
    if (!state->context) {
        state->buffers.emplace(id, 0);
        return id;
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        base::Log::Warning("Cannot load a sound of {} samples", pcm.samples.size());
        return 0;
    }
    state->buffers.emplace(id, buffer);
    return id;
}

// Opens the file only to check it and learn its format; the handle closes on return and Play opens
// the path again, so the file must still be there then.
std::optional<platform::StreamedSound> OpenAlAudioDevice::CreateStreamedBuffer(const std::string& path) {
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels <= 0 || info.samplerate <= 0 || info.frames < 0)
        return std::nullopt;
    const std::scoped_lock lock(state->mutex);
    const platform::SoundBufferId id = state->nextBuffer++;
    state->streamed.emplace(id, path);
    // More than two channels are mixed down to one as they are read.
    return platform::StreamedSound{id, info.channels == 2 ? 2 : 1,
                                   info.samplerate, info.frames};
}

void OpenAlAudioDevice::DestroyBuffer(platform::SoundBufferId id) {
    const std::scoped_lock lock(state->mutex);
    // A buffer still attached to a source cannot be deleted.
    for (auto& voice : state->voices)
        if (voice.id != 0 && voice.buffer == id)
            state->Release(voice);
    if (state->streamed.erase(id) > 0)
        return;
    const auto it = state->buffers.find(id);
    if (it == state->buffers.end())
        return;
    if (state->context)
        alDeleteBuffers(1, &it->second);
    state->buffers.erase(it);
}

// Gives the new voice's id, or 0 when the sound is unknown, its file does not open or every voice
// is busy. A sounding voice is never cut off to make room.
platform::VoiceId OpenAlAudioDevice::Play(platform::SoundBufferId id, bool loop, float gain, float pitch) {
    const std::scoped_lock lock(state->mutex);
    const auto buffer = state->buffers.find(id);
    const auto streamed = state->streamed.find(id);
    if (buffer == state->buffers.end() && streamed == state->streamed.end())
        return 0;
    if (!state->context)
        return state->nextVoice++;
    const auto free = std::find_if(state->voices.begin(), state->voices.end(),
                                   [this](const State::Voice& v) { return !state->IsBusy(v); });
    if (free == state->voices.end())
        return 0;
    State::Voice& voice = *free;
    // A finished voice still holds its old buffer or feed, which must be gone before the source
    // takes a new one.
    state->Release(voice);
    alSourcef(voice.source, AL_GAIN, std::max(0.0f, gain));
    // OpenAL rejects a pitch of zero or less, so 0 becomes 0.01.
    alSourcef(voice.source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    voice.pausedByUs = state->paused;
    if (streamed != state->streamed.end()) {
        if (!state->StartFeed(voice, streamed->second, loop)) {
            state->Release(voice);
            base::Log::Warning("Cannot play the sound file {}", streamed->second);
            return 0;
        }
    } else {
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer->second));
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Playing and then pausing leaves the source in the paused state, which IsBusy counts as
        // busy, so the voice is not given away before the sound resumes.
        alSourcePlay(voice.source);
        if (state->paused)
            alSourcePause(voice.source);
    }
    // The id is set last, so a failed start leaves the voice free. Ids count up, so an old id does
    // not reach a later sound on the same source.
    voice.id = state->nextVoice++;
    voice.buffer = id;
    return voice.id;
}

void OpenAlAudioDevice::Stop(platform::VoiceId id) {
    const std::scoped_lock lock(state->mutex);
    if (State::Voice* voice = state->Find(id))
        state->Release(*voice);
}

bool OpenAlAudioDevice::IsPlaying(platform::VoiceId id) {
    const std::scoped_lock lock(state->mutex);
    const State::Voice* voice = state->Find(id);
    return voice && state->IsBusy(*voice);
}

void OpenAlAudioDevice::SetGain(platform::VoiceId id, float gain) {
    const std::scoped_lock lock(state->mutex);
    if (const State::Voice* voice = state->Find(id))
        alSourcef(voice->source, AL_GAIN, std::max(0.0f, gain));
}

float OpenAlAudioDevice::PlaybackSeconds(platform::VoiceId id) {
    const std::scoped_lock lock(state->mutex);
    const State::Voice* voice = state->Find(id);
    if (!voice || !state->IsBusy(*voice))
        return 0;
    if (const Feed* feed = voice->feed.get()) {
        ALint offset = 0;  // frames into the first queued buffer
        alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
        // Start of the oldest queued buffer plus the offset into the queue. In a looping file of
        // 10000 frames, a front start of 8192 and an offset of 2000 give 10192, which wraps to
        // frame 192.
        sf_count_t frame = (feed->queuedStarts.empty() ? feed->position : feed->queuedStarts.front()) + offset;
        if (feed->frames > 0)
            frame %= feed->frames;
        return static_cast<float>(static_cast<double>(frame) / feed->sampleRate);
    }
    ALfloat seconds = 0;
    alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    const std::scoped_lock lock(state->mutex);
    if (state->paused == paused)
        return;
    state->paused = paused;
    for (auto& voice : state->voices) {
        if (voice.id == 0)
            continue;
        // Only sources that are sounding are marked. A finished one is left alone, as alSourcePlay
        // on resume would start it from the beginning.
        if (paused && state->SourceState(voice) == AL_PLAYING) {
            alSourcePause(voice.source);
            voice.pausedByUs = true;
        } else if (!paused && voice.pausedByUs) {
            alSourcePlay(voice.source);
            voice.pausedByUs = false;
        }
    }
}

// Renders interleaved stereo into the given span; false when this is not an open loopback device.
bool OpenAlAudioDevice::MixLoopback(std::span<std::int16_t> stereoSamples) {
    const std::scoped_lock lock(state->mutex);
    if (!state->renderSamples || !state->device)
        return false;
    // In stretches shorter than a fed buffer, each topped up first, as the feeding thread would.
    constexpr std::size_t kStretch = static_cast<std::size_t>(kFeedFrames / 2) * 2;
    // A stretch is 8192 samples, or 4096 stereo frames. A span of 20000 samples is mixed as 8192,
    // 8192 and 3616, and the last call asks for 3616 / 2 = 1808 frames.
    for (std::size_t at = 0; at < stereoSamples.size(); at += kStretch) {
        state->TopUpAll();
        const std::size_t count = std::min(kStretch, stereoSamples.size() - at);
        state->renderSamples(state->device.get(), stereoSamples.data() + at, static_cast<ALCsizei>(count / 2));
    }
    return true;
}

}  // namespace desktop
