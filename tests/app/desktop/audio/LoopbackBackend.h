#pragma once

// An OpenAL backend on OpenAL Soft's loopback device: nothing reaches a sound card, and the
// mix only moves when the test renders it, so playback positions are exact.

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/desktop/audio/OpenAlBackend.h"

namespace testing_support {

inline constexpr int kLoopbackRate = 44100;

struct StereoLevels {
    double left = 0.0;
    double right = 0.0;
};

class LoopbackBackend {
public:
    explicit LoopbackBackend(std::size_t voiceLimit = desktop_audio::kDefaultVoiceLimit) {
        device_ = alcLoopbackOpenDeviceSOFT(nullptr);
        const ALCint attributes[] = {ALC_FREQUENCY,
                                     kLoopbackRate,
                                     ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        backend_ = desktop_audio::OpenAlBackend::Create(device_, attributes, voiceLimit);
        if (backend_ == nullptr) {
            throw std::runtime_error("no OpenAL loopback device");
        }
    }

    desktop_audio::OpenAlBackend& operator*() const { return *backend_; }
    desktop_audio::OpenAlBackend* operator->() const { return backend_.get(); }

    // Mixes `frames` frames and returns the root-mean-square level of each channel.
    StereoLevels Render(int frames) const {
        std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
        alcRenderSamplesSOFT(device_, mix.data(), frames);
        StereoLevels levels;
        for (std::size_t i = 0; i < mix.size(); i += 2) {
            levels.left += static_cast<double>(mix[i]) * mix[i];
            levels.right += static_cast<double>(mix[i + 1]) * mix[i + 1];
        }
        levels.left = std::sqrt(levels.left / frames);
        levels.right = std::sqrt(levels.right / frames);
        return levels;
    }

private:
    ALCdevice* device_ = nullptr;
    std::unique_ptr<desktop_audio::OpenAlBackend> backend_;
};

}  // namespace testing_support
