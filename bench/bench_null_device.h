// A render device on the null back end (its recording off, 1024 x 768) started inside a temporary game folder
// that holds the sample files the benchmark needs; the device goes before the folder does.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "bench_game_folder.h"
#include "platform/gfx/device_null.h"
#include "render/render_device.h"

namespace benchsupport {

class NullDeviceFolder {
public:
    explicit NullDeviceFolder(const std::function<bool(const std::string&)>& writeFiles) : m_folder(writeFiles) {
        if (!m_folder.Ready()) {
            return;
        }
        plat::SelectGfxBackend(plat::GfxBackendKind::Null);
        m_pDevice = std::make_unique<RenderDevice>(1024, 768, 32, 0);
        m_bReady = m_pDevice->Init(nullptr) == 1;
        if (m_bReady) {
            plat::GetNullBackend(m_pDevice->m_pDevice)->SetRecording(false);
        }
    }
    NullDeviceFolder(const NullDeviceFolder&) = delete;
    NullDeviceFolder& operator=(const NullDeviceFolder&) = delete;
    // Null when the folder or the device did not come up.
    RenderDevice* Device() { return m_bReady ? m_pDevice.get() : nullptr; }

private:
    GameFolder m_folder;
    std::unique_ptr<RenderDevice> m_pDevice;
    bool m_bReady = false;
};

} // namespace benchsupport
