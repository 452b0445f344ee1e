// MessageBoxA over SDL_ShowMessageBox: Win32's button sets, default button and icon; the texts are
// code page 936 and shown as UTF-8.
#include "platform/win/message_box_sdl.h"

#include "platform/base/cp936.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace plat {
namespace {

// Translates a Win32 message box style into SDL's description of a box and its result back into a
// Win32 answer. Show picks a button set, marks the keys for Return and Escape, converts the texts
// and blocks in SDL until the box closes. If SDL cannot show it, the same request goes to the
// headless box held as fallback.
struct ButtonSet {
    int anAnswers[3];
    const char* aszLabels[3];
    int nCount;
};

// Indexed by the button bits of the style, so the rows must keep the order of the kMB_ values:
// style 4 selects Yes and No. Zeros and null labels only pad a row to three; nCount tells how many
// entries count.
constexpr ButtonSet kButtonSets[] = {
    {{kIDOK, 0, 0}, {"OK", nullptr, nullptr}, 1},
    {{kIDOK, kIDCANCEL, 0}, {"OK", "Cancel", nullptr}, 2},
    {{kIDABORT, kIDRETRY, kIDIGNORE}, {"Abort", "Retry", "Ignore"}, 3},
    {{kIDYES, kIDNO, kIDCANCEL}, {"Yes", "No", "Cancel"}, 3},
    {{kIDYES, kIDNO, 0}, {"Yes", "No", nullptr}, 2},
    {{kIDRETRY, kIDCANCEL, 0}, {"Retry", "Cancel", nullptr}, 2},
    {{kIDCANCEL, kIDTRYAGAIN, kIDCONTINUE}, {"Cancel", "Try Again", "Continue"}, 3},
};

class SdlMessageBox : public MessageBoxBackend {
public:
    SdlMessageBox() : m_pFallback(CreateHeadlessMessageBox()) {}

    int Show(void* hWnd, const char* szText, const char* szCaption, unsigned uType) override {
        unsigned uButtons = uType & kMB_TYPEMASK;
        // An unlisted button style becomes a plain OK box, in step with DefaultMessageBoxAnswer,
        // so the default answer is found among the buttons.
        const ButtonSet& rSet = kButtonSets[uButtons < std::size(kButtonSets) ? uButtons : 0];
        const int nDefault = DefaultMessageBoxAnswer(uType);
        std::vector<SDL_MessageBoxButtonData> vButtons;
        for (int i = 0; i < rSet.nCount; ++i) {
            SDL_MessageBoxButtonData button{};
            button.buttonid = rSet.anAnswers[i];
            button.text = rSet.aszLabels[i];
            if (rSet.anAnswers[i] == nDefault) {
                button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            }
            // Escape means Cancel, or the only button of an OK box; Yes/No and Abort/Retry/Ignore
            // get no Escape button.
            if (rSet.anAnswers[i] == kIDCANCEL || rSet.nCount == 1) {
                button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            }
            vButtons.push_back(button);
        }
        std::string strText = Cp936ToUtf8(szText);
        std::string strCaption = Cp936ToUtf8(szCaption);
        SDL_MessageBoxData data{};
        // The question icon, like no icon at all, ends up as information.
        unsigned uIcon = uType & 0xF0;
        data.flags = uIcon == kMB_ICONHAND          ? SDL_MESSAGEBOX_ERROR
                     : uIcon == kMB_ICONEXCLAMATION ? SDL_MESSAGEBOX_WARNING
                                                    : SDL_MESSAGEBOX_INFORMATION;
        // The owner is not passed: boxes may come from any thread, and SDL windows belong to the main one.
        data.window = nullptr;
        // These are borrowed pointers, so both strings and vButtons have to outlive the SDL call.
        data.title = strCaption.c_str();
        data.message = strText.c_str();
        data.numbuttons = static_cast<int>(vButtons.size());
        data.buttons = vButtons.data();
        int nAnswer = 0;
        if (SDL_ShowMessageBox(&data, &nAnswer) != 0) {
            return m_pFallback->Show(hWnd, szText, szCaption, uType);
        }
        // The answers used as button ids are all positive, so zero or less means no button was
        // chosen.
        if (nAnswer > 0) {
            return nAnswer;
        }
        // Closing the box without a button: Cancel when it has one, as Win32 answers, else its first button.
        for (int i = 0; i < rSet.nCount; ++i) {
            if (rSet.anAnswers[i] == kIDCANCEL) {
                return kIDCANCEL;
            }
        }
        return rSet.anAnswers[0];
    }

private:
    std::unique_ptr<MessageBoxBackend> m_pFallback;
};

} // namespace

std::unique_ptr<MessageBoxBackend> CreateSdlMessageBox() {
    return std::make_unique<SdlMessageBox>();
}

} // namespace plat
