#include "platform/sound/sdl_audio.h"

#include <mutex>

#include <SDL.h>

#include "platform/system/errors.h"

namespace vidomir {
namespace {

// SDL counts the users of its sound system, and lists its devices, without a lock of its own.
std::mutex sdlMutex;

void CallBack(void* callback, Uint8* buffer, int size) {
    (*static_cast<TSdlDevice::TCallback*>(callback))(std::as_writable_bytes(std::span(buffer, size)));
}

SDL_AudioDeviceID OpenDevice(const TDeviceRequest& request, TSdlDevice::TCallback& callback) {
    const char* name = nullptr;
    if (request.Index != -1) {
        // Names are known only once the devices have been counted.
        SDL_GetNumAudioDevices(request.Capture);
        name = SDL_GetAudioDeviceName(request.Index, request.Capture);
        if (!name)
            return 0;
    }
    const SDL_AudioSpec wanted{.freq = request.SampleRate,
                               .format = SDL_AudioFormat(request.Bits == 8 ? AUDIO_U8 : AUDIO_S16SYS),
                               .channels = static_cast<Uint8>(request.Channels),
                               .samples = static_cast<Uint16>(request.BufferFrames),
                               .callback = CallBack,
                               .userdata = &callback};
    return SDL_OpenAudioDevice(name, request.Capture, &wanted, nullptr, 0);
}

}  // namespace

TSdlAudioUse::TSdlAudioUse() {
    const std::lock_guard lock(sdlMutex);
    // SDL would turn SIGINT and SIGTERM into events that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Vidomir");
    FStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

TSdlAudioUse::~TSdlAudioUse() {
    const std::lock_guard lock(sdlMutex);
    if (FStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps an error text for each thread, and frees it by itself only for the threads that it has started.
    SDL_TLSCleanup();
}

TSdlDevice::TSdlDevice(const TDeviceRequest& request, TCallback callback) : FCallback(std::move(callback)) {
    const std::lock_guard lock(sdlMutex);
    FId = FUse.Started() ? OpenDevice(request, FCallback) : 0;
    if (FId == 0)
        Fail(SDL_GetError());
    SDL_PauseAudioDevice(FId, 0);
}

TSdlDevice::~TSdlDevice() {
    const std::lock_guard lock(sdlMutex);
    SDL_CloseAudioDevice(FId);
}

bool TSdlDevice::Lost() const {
    return SDL_GetAudioDeviceStatus(FId) == SDL_AUDIO_STOPPED;
}

}  // namespace vidomir
