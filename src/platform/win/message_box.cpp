// MessageBoxA: the installed back end, the factory's choice and the default answers.
#include "platform/win/message_box.h"

#include <mutex>

namespace plat {
namespace {

std::mutex g_backendMutex;
// Shared so that a box may stay open on one thread while another installs a new back end.
std::shared_ptr<MessageBoxBackend> g_pBackend;

std::shared_ptr<MessageBoxBackend> CurrentBackend() {
    std::lock_guard<std::mutex> lock(g_backendMutex);
    if (!g_pBackend) {
        g_pBackend = CreateMessageBoxBackend();
    }
    return g_pBackend;
}

// A back end handed out again by SetMessageBoxBackend must stay alive while shown elsewhere.
class SharedBackend : public MessageBoxBackend {
public:
    explicit SharedBackend(std::shared_ptr<MessageBoxBackend> p) : m_p(std::move(p)) {}
    int Show(void* hWnd, const char* szText, const char* szCaption, unsigned uType) override {
        return m_p->Show(hWnd, szText, szCaption, uType);
    }

private:
    std::shared_ptr<MessageBoxBackend> m_p;
};

} // namespace

int DefaultMessageBoxAnswer(unsigned uType) {
    static constexpr int kAnswers[][3] = {
        {kIDOK, 0, 0},                         // kMB_OK
        {kIDOK, kIDCANCEL, 0},                 // kMB_OKCANCEL
        {kIDABORT, kIDRETRY, kIDIGNORE},       // kMB_ABORTRETRYIGNORE
        {kIDYES, kIDNO, kIDCANCEL},            // kMB_YESNOCANCEL
        {kIDYES, kIDNO, 0},                    // kMB_YESNO
        {kIDRETRY, kIDCANCEL, 0},              // kMB_RETRYCANCEL
        {kIDCANCEL, kIDTRYAGAIN, kIDCONTINUE}, // kMB_CANCELTRYCONTINUE
    };
    unsigned uButtons = uType & kMB_TYPEMASK;
    if (uButtons >= sizeof(kAnswers) / sizeof(kAnswers[0])) {
        return kIDOK;
    }
    unsigned uDefault = (uType & kMB_DEFMASK) >> 8;
    if (uDefault >= 3 || kAnswers[uButtons][uDefault] == 0) {
        uDefault = 0;
    }
    return kAnswers[uButtons][uDefault];
}

std::unique_ptr<MessageBoxBackend> CreateMessageBoxBackend() {
    return CreateHeadlessMessageBox();
}

std::unique_ptr<MessageBoxBackend> SetMessageBoxBackend(std::unique_ptr<MessageBoxBackend> pBackend) {
    std::shared_ptr<MessageBoxBackend> pOld;
    {
        std::lock_guard<std::mutex> lock(g_backendMutex);
        pOld = std::move(g_pBackend);
        g_pBackend = std::move(pBackend);
    }
    if (!pOld) {
        return nullptr;
    }
    return std::make_unique<SharedBackend>(std::move(pOld));
}

int MessageBoxA(void* hWnd, const char* szText, const char* szCaption, unsigned uType) {
    return CurrentBackend()->Show(hWnd, szText != nullptr ? szText : "", szCaption != nullptr ? szCaption : "", uType);
}

} // namespace plat
