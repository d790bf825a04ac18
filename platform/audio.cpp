/*
 * Supplies the program's one audio output and its implementations. audioOutput() opens an SDL
 * output on first use and falls back to a silent one, unless setAudioOutput has put another output
 * in its place. SdlAudioOutput feeds a mixer from SDL's callback, and a keeper thread opens the
 * device when voices wait and closes it after an idle spell; play and stop wake that thread.
 * SilentAudioOutput only times voices by their clip length, and AudioRecorder builds on it to log
 * plays and stops while it is the current output. WavePlayer reads one wave file into a clip and
 * plays it through whichever output is current.
 */
#include "audio.h"

#include "platform/clock.h"
#include "platform/readfile.h"
#include "platform/text.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace vk {

using namespace literals;

namespace {

// An output set by setAudioOutput wins over the default one; it is not owned or deleted here.
AudioOutput* replacedOutput = nullptr;
// The default output, opened on first use and owned here until closeAudioOutput.
std::unique_ptr<AudioOutput> defaultOutput;

std::unique_ptr<AudioOutput> openDefaultOutput()
{
    try {
        return std::make_unique<SdlAudioOutput>();
    } catch (const AudioError& e) {
        // No device (servers, CI): play silently and say so once, without a box.
        std::fprintf(stderr, "Keine Audioausgabe, Klänge bleiben stumm: %s\n", e.what());
        return std::make_unique<SilentAudioOutput>();
    }
}

} // namespace

AudioOutput& audioOutput()
{
    if (replacedOutput)
        return *replacedOutput;
    // Opened once; after closeAudioOutput the next call opens a new one.
    if (!defaultOutput)
        defaultOutput = openDefaultOutput();
    return *defaultOutput;
}

AudioOutput* openAudioOutputOrNull()
{
    // Opens nothing: null when no replacement is set and the default was never opened or has been
    // closed.
    return replacedOutput ? replacedOutput : defaultOutput.get();
}

void setAudioOutput(AudioOutput* output)
{
    replacedOutput = output;
}

void closeAudioOutput()
{
    defaultOutput.reset();
}

// ---- silent output ----

VoiceId SilentAudioOutput::play(AudioClipPtr clip)
{
    ++playCount_;
    // Voices whose time has run out are dropped on each play, so the list holds only sounds that
    // could still overlap.
    std::erase_if(voices_, [this](const Voice& v) { return !isPlaying(v.id); });
    VoiceId id = nextId_++;
    // A voice counts as playing for its clip's duration from the tick it started; no samples are
    // handled.
    voices_.push_back(Voice{id, tickCount(), clip->durationMs()});
    return id;
}

void SilentAudioOutput::stop(VoiceId voice)
{
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool SilentAudioOutput::isPlaying(VoiceId voice) const
{
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    // Stopped or unknown ids count as not playing.
    return it != voices_.end() && ticksSince(it->startTick) < it->durationMs;
}

// ---- recorder ----

AudioRecorder::AudioRecorder() : previous_(replacedOutput)
{
    // The recorder takes over as the output, having kept the one it replaced in previous_.
    setAudioOutput(this);
}

AudioRecorder::~AudioRecorder()
{
    // The previous output is restored only while this recorder is still the current one; if
    // another output replaced it later, that one is left in place.
    if (replacedOutput == this)
        setAudioOutput(previous_);
}

VoiceId AudioRecorder::play(AudioClipPtr clip)
{
    // The label is copied before the clip is moved into the base class's play.
    std::string label = clip->label();
    VoiceId id = SilentAudioOutput::play(std::move(clip));
    plays_.push_back(Play{std::move(label), id, tickCount()});
    return id;
}

void AudioRecorder::stop(VoiceId voice)
{
    stops_.push_back(voice);
    SilentAudioOutput::stop(voice);
}

std::vector<std::string> AudioRecorder::playedLabels() const
{
    std::vector<std::string> labels;
    for (const Play& p : plays_)
        labels.push_back(p.label);
    return labels;
}

void AudioRecorder::clear()
{
    plays_.clear();
    stops_.clear();
}

// ---- SDL output ----

SdlAudioOutput::SdlAudioOutput(std::uint32_t bufferFrames, std::uint32_t idleCloseMs)
    : bufferFrames_(bufferFrames), idleCloseMs_(idleCloseMs)
{
    // SDL_MAIN_HANDLED means SDL's own main is not used, so SDL has to be told it may start.
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioError(SDL_GetError());
    device_ = openDevice();
    if (device_ == 0) {
        // The error text is kept before SDL_QuitSubSystem runs; the throw lets openDefaultOutput
        // fall back to silence.
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError(why);
    }
    // The keeper starts only after the device and mixer exist, since it reads mixer_ right away.
    keeper_ = std::thread([this] { keepDevice(); });
}

SdlAudioOutput::~SdlAudioOutput()
{
    {
        std::lock_guard lock(keeperMutex_);
        // quitting_ is set under the lock, so the keeper cannot miss it between its check and its
        // wait.
        quitting_ = true;
    }
    keeperWake_.notify_all();
    keeper_.join();
    if (device_ != 0)
        SDL_CloseAudioDevice(device_); // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::uint32_t SdlAudioOutput::openDevice()
{
    // The first call comes from the constructor, before any mixer exists.
    const bool first = !mixer_;
    SDL_AudioSpec want{};
    want.freq = first ? 48000 : int(rate_);
    want.format = AUDIO_F32SYS;
    want.channels = first ? 2 : Uint8(channels_);
    want.samples = Uint16(bufferFrames_);
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The first opening takes the device's rate and channel count and our mixer adapts to them;
    // a later one asks for the same, which SDL converts to if the device changed meanwhile.
    const std::uint32_t device = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, first ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE : 0);
    if (device == 0)
        return 0;
    // Only the first opening sizes the mixer from what the device granted; later openings keep
    // rate_, channels_ and bufferFrames_.
    if (first) {
        rate_ = std::uint32_t(have.freq);
        channels_ = have.channels;
        bufferFrames_ = have.samples;
        mixer_ = std::make_unique<Mixer>(rate_, channels_);
    }
    {
        std::lock_guard lock(keeperMutex_);
        // Counted for deviceOpenings, under the keeper's lock.
        ++openings_;
    }
    // Unpausing lets the callback start pulling mixed samples.
    SDL_PauseAudioDevice(device, 0);
    return device;
}

void SdlAudioOutput::wakeKeeper()
{
    {
        std::lock_guard lock(keeperMutex_);
        keeperKicked_ = true;
    }
    keeperWake_.notify_all();
}

// The keeper thread: opens the device when voices wait and closes it once they have been gone
// for idleCloseMs. SDL is opened and closed outside the lock, since closing waits for the
// callback, which may be waking this thread at the time.
void SdlAudioOutput::keepDevice()
{
    std::unique_lock lock(keeperMutex_);
    while (!quitting_) {
        const bool busy = mixer_->voiceCount() > 0;
        // The kick is cleared before deciding, so a play or stop after this point ends the next
        // wait.
        keeperKicked_ = false;
        if (busy && device_ == 0) {
            lock.unlock();
            const std::uint32_t device = openDevice();
            if (device == 0)
                mixer_->stopAll(); // the device went away: the waiting voices end silently
            lock.lock();
            // After a failed open device_ stays 0; once the stopped voices are gone the loop
            // sleeps until the next kick.
            device_ = device;
            continue;
        }
        if (!busy && device_ != 0) {
            // Waits up to idleCloseMs; a kick or quitting restarts the loop without closing.
            if (keeperWake_.wait_for(lock, std::chrono::milliseconds(idleCloseMs_),
                                     [this] { return quitting_ || keeperKicked_; }))
                continue;
            // A voice may have started meanwhile, so the device is kept open.
            if (mixer_->voiceCount() > 0)
                continue;
            const std::uint32_t device = device_;
            lock.unlock();
            SDL_CloseAudioDevice(device);
            lock.lock();
            device_ = 0;
            continue;
        }
        // The device is open with voices busy, or closed with none: the keeper sleeps until it is
        // kicked.
        keeperWake_.wait(lock, [this] { return quitting_ || keeperKicked_; });
    }
}

bool SdlAudioOutput::deviceAwake() const
{
    std::lock_guard lock(keeperMutex_);
    return device_ != 0;
}

int SdlAudioOutput::deviceOpenings() const
{
    std::lock_guard lock(keeperMutex_);
    return openings_;
}

void SdlAudioOutput::callback(void* self, std::uint8_t* stream, int length)
{
    auto* output = static_cast<SdlAudioOutput*>(self);
    // Frames come from the byte length: 4096 bytes of stereo float are 4096 / (4 * 2) = 512
    // frames.
    const std::size_t frames = std::size_t(length) / (sizeof(float) * output->channels_);
    const std::size_t before = output->mixer_->voiceCount();
    output->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    // The last voice has ended: the keeper starts counting towards closing the device.
    if (before > 0 && output->mixer_->voiceCount() == 0)
        output->wakeKeeper();
}

VoiceId SdlAudioOutput::play(AudioClipPtr clip)
{
    const VoiceId voice = mixer_->start(std::move(clip));
    // The keeper is woken so that a closed device is opened for the new voice.
    wakeKeeper();
    return voice;
}

void SdlAudioOutput::stop(VoiceId voice)
{
    mixer_->stop(voice);
    wakeKeeper();
}

bool SdlAudioOutput::isPlaying(VoiceId voice) const
{
    return mixer_->isPlaying(voice);
}

// ---- wave player ----

std::string readWholeFile(const QString& fileName)
{
    if (fileName.isEmpty())
        throw FileError(std::string("Es ist keine Datei angegeben."_ansi));
    // Missing, unreadable or over-long files throw a FileError naming the file and the reason.
    ReadResult read = readFileLimited(fileName, kMaxWaveFileBytes);
    if (!read)
        throw FileError(toAnsi(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ").arg(fileName)) + read.reason);
    return std::move(read.bytes);
}

WavePlayer::~WavePlayer()
{
    close();
}

void WavePlayer::open(const QString& fileName)
{
    // The player is closed first, so a failing read leaves it closed instead of holding the old
    // clip.
    close();
    clip_ = AudioClip::fromWave(readWholeFile(fileName), fileName.toStdString());
}

void WavePlayer::play()
{
    if (!clip_)
        throw AudioError(std::string("Der Player ist nicht geöffnet."_ansi));
    // Playing again starts over: the previous voice is stopped first.
    stop();
    voice_ = audioOutput().play(clip_);
}

void WavePlayer::stop()
{
    // The output is used only if one exists; voice_ is cleared either way.
    if (AudioOutput* output = openAudioOutputOrNull(); output && voice_ != 0)
        output->stop(voice_);
    voice_ = 0;
}

void WavePlayer::close()
{
    stop();
    clip_.reset();
}

bool WavePlayer::isPlaying() const
{
    AudioOutput* output = openAudioOutputOrNull();
    // False when nothing was started or no output is open.
    return voice_ != 0 && output && output->isPlaying(voice_);
}

} // namespace vk
