#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "engine/audio/audio_clip_request.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform_log.hpp"
#include "engine/runtime/engine.hpp"

namespace engine::audio {

namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkFrames = 1024;  // about 21 ms of latency

int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

// The mixer is one per process: engines that overlap (a test's fresh one while another goes)
// share it, and it closes when the last device goes. Each channel keeps the chunk it plays and
// the clip whose samples the chunk points into.
struct AudioDevice::Mixer {
  struct Channel {
    Mix_Chunk* chunk = nullptr;
    AudioClipPtr clip;
    uint64_t serial = 0;
  };
  static Mixer& get() {
    static Mixer mixer;
    return mixer;
  }
  std::mutex lock;  // devices come and go on the main thread; this only orders open and close
  int users = 0;
  int bytesPerFrame = 4;
  uint64_t nextSerial = 1;
  std::array<Channel, kChannels> channels;

  void release(Channel& channel) {
    if (channel.chunk) Mix_FreeChunk(channel.chunk);  // stops the channel if it still plays it
    channel.chunk = nullptr;
    channel.clip.reset();
  }
};

AudioDevice::AudioDevice(Engine& engine) : engine_(engine) {
  // Also without a device: clip requests still end (with no clip) and positions still move.
  frameService_ = engine.addFrameService([this] { step(); });
  Mixer& mixer = Mixer::get();
  std::lock_guard guard(mixer.lock);
  if (mixer.users == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
      PlatformLog::write(LogSeverity::Warning, std::string("Audio: no sound device (") + SDL_GetError() +
                                                   "); the game plays on silently");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    mixer.bytesPerFrame = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
  }
  ++mixer.users;
  open_ = true;
  Mix_MasterVolume(mixerVolume(masterVolume_));
}

AudioDevice::~AudioDevice() {
  engine_.removeFrameService(frameService_);
  if (!open_) return;
  Mixer& mixer = Mixer::get();
  std::lock_guard guard(mixer.lock);
  if (--mixer.users > 0) return;
  Mix_HaltChannel(-1);
  for (auto& channel : mixer.channels) mixer.release(channel);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice& AudioDevice::of(Engine& engine) { return engine.services().get<AudioDevice>(); }

void AudioDevice::setMasterVolume(float volume) {
  masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_MasterVolume(mixerVolume(masterVolume_));
}

AudioClipPtr AudioDevice::decode(std::span<const uint8_t> bytes, std::string name, std::string* why) {
  const auto fail = [why](std::string reason) -> AudioClipPtr {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (!open_) return fail("there is no sound device");
  if (bytes.empty()) return fail("the file is empty");
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (!chunk) return fail(SDL_GetError());
  std::vector<uint8_t> pcm(chunk->abuf, chunk->abuf + chunk->alen);
  Mix_FreeChunk(chunk);
  return std::make_shared<AudioClip>(std::move(name), std::move(pcm), kFrequency,
                                     Mixer::get().bytesPerFrame);
}

Voice AudioDevice::play(const AudioClipPtr& clip, float fromSeconds, float volume, bool loop) {
  if (!open_ || !clip || clip->samples() == 0) return {};
  const int frames = clip->samples();
  const int from = std::clamp(int(std::floor(std::max(0.0f, fromSeconds) * float(clip->frequency()))), 0, frames);
  if (from >= frames) return {};
  const size_t offset = size_t(from) * size_t(clip->bytesPerFrame());
  // The chunk points into the clip's samples; the channel keeps the clip alive while it plays.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<uint8_t*>(clip->pcm().data()) + offset,
                                       Uint32(clip->pcm().size() - offset));
  if (!chunk) return {};
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) {
    Mix_FreeChunk(chunk);
    return {};
  }
  Mix_Volume(channel, mixerVolume(volume));
  Mixer& mixer = Mixer::get();
  Mixer::Channel& slot = mixer.channels[size_t(channel)];
  // Mix_PlayChannel took a free channel: what it played before has ended.
  if (slot.chunk) Mix_FreeChunk(slot.chunk);
  slot.chunk = chunk;
  slot.clip = clip;
  slot.serial = mixer.nextSerial++;
  return {channel, slot.serial};
}

void AudioDevice::setVolume(const Voice& voice, float volume) {
  if (isPlaying(voice)) Mix_Volume(voice.channel, mixerVolume(volume));
}

void AudioDevice::halt(const Voice& voice) {
  if (isPlaying(voice)) Mix_HaltChannel(voice.channel);
}

bool AudioDevice::isPlaying(const Voice& voice) const {
  if (!open_ || !voice.valid() || voice.channel >= kChannels) return false;
  return Mixer::get().channels[size_t(voice.channel)].serial == voice.serial && Mix_Playing(voice.channel);
}

int AudioDevice::playingCount() const { return open_ ? Mix_Playing(-1) : 0; }

void AudioDevice::addSource(AudioSource& source) { sources_.push_back(source.weak<AudioSource>()); }

void AudioDevice::addRequest(std::shared_ptr<AudioClipRequest> request) { requests_.push_back(std::move(request)); }

void AudioDevice::step() {
  const float seconds = engine_.time().deltaTime();
  std::erase_if(sources_, [](const WeakRef<AudioSource>& source) { return !source; });
  for (const auto& ref : std::vector<WeakRef<AudioSource>>(sources_))
    if (AudioSource* source = ref.get()) source->advance(seconds);
  // Requests made while these load wait for the next frame.
  for (const auto& request : std::exchange(requests_, {})) request->complete(*this);
}

}  // namespace engine::audio
