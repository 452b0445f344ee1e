// The message box without a display: caption and text go to standard output.
#include "platform/win/message_box.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace plat {
namespace {

class HeadlessMessageBox : public MessageBoxBackend {
public:
    int Show(void* hWnd, const char* szText, const char* szCaption, unsigned uType) override {
        static std::mutex s_outputMutex;
        std::lock_guard<std::mutex> lock(s_outputMutex);
        size_t uLength = std::strlen(szText);
        std::printf("[%s]\n%s%s", szCaption, szText, (uLength == 0 || szText[uLength - 1] != '\n') ? "\n" : "");
        std::fflush(stdout);
        return DefaultMessageBoxAnswer(uType);
    }
};

} // namespace

std::unique_ptr<MessageBoxBackend> CreateHeadlessMessageBox() {
    return std::make_unique<HeadlessMessageBox>();
}

} // namespace plat
