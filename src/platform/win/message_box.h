// MessageBoxA with Win32's style flags and answers, over an exchangeable back end.
#pragma once
#include <memory>

namespace plat {

// Buttons (the low four bits of the style).
constexpr unsigned kMB_OK = 0x00000000;
constexpr unsigned kMB_OKCANCEL = 0x00000001;
constexpr unsigned kMB_ABORTRETRYIGNORE = 0x00000002;
constexpr unsigned kMB_YESNOCANCEL = 0x00000003;
constexpr unsigned kMB_YESNO = 0x00000004;
constexpr unsigned kMB_RETRYCANCEL = 0x00000005;
constexpr unsigned kMB_CANCELTRYCONTINUE = 0x00000006;
constexpr unsigned kMB_TYPEMASK = 0x0000000F;
// Icons.
constexpr unsigned kMB_ICONHAND = 0x00000010;
constexpr unsigned kMB_ICONERROR = kMB_ICONHAND;
constexpr unsigned kMB_ICONQUESTION = 0x00000020;
constexpr unsigned kMB_ICONEXCLAMATION = 0x00000030;
constexpr unsigned kMB_ICONWARNING = kMB_ICONEXCLAMATION;
constexpr unsigned kMB_ICONASTERISK = 0x00000040;
constexpr unsigned kMB_ICONINFORMATION = kMB_ICONASTERISK;
// Default button.
constexpr unsigned kMB_DEFBUTTON1 = 0x00000000;
constexpr unsigned kMB_DEFBUTTON2 = 0x00000100;
constexpr unsigned kMB_DEFBUTTON3 = 0x00000200;
constexpr unsigned kMB_DEFBUTTON4 = 0x00000300;
constexpr unsigned kMB_DEFMASK = 0x00000F00;
// Modality and placement.
constexpr unsigned kMB_APPLMODAL = 0x00000000;
constexpr unsigned kMB_SYSTEMMODAL = 0x00001000;
constexpr unsigned kMB_TASKMODAL = 0x00002000;
constexpr unsigned kMB_SETFOREGROUND = 0x00010000;
constexpr unsigned kMB_TOPMOST = 0x00040000;

// Answers.
constexpr int kIDOK = 1;
constexpr int kIDCANCEL = 2;
constexpr int kIDABORT = 3;
constexpr int kIDRETRY = 4;
constexpr int kIDIGNORE = 5;
constexpr int kIDYES = 6;
constexpr int kIDNO = 7;
constexpr int kIDTRYAGAIN = 10;
constexpr int kIDCONTINUE = 11;

// The answer of the style's default button (kMB_DEFBUTTONn of its buttons; the first when the
// style names a button it does not have).
int DefaultMessageBoxAnswer(unsigned uType);

// Shows a box and returns the button that closed it; waits until then.
class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    virtual int Show(void* hWnd, const char* szText, const char* szCaption, unsigned uType) = 0;
};

// Prints caption and text to standard output and answers with the default button at once.
std::unique_ptr<MessageBoxBackend> CreateHeadlessMessageBox();
// The back end of this build, chosen once: headless until a windowed one exists.
std::unique_ptr<MessageBoxBackend> CreateMessageBoxBackend();

// Installs a back end (tests, the window shell); null restores the factory's choice on next use.
// Returns the previous one.
std::unique_ptr<MessageBoxBackend> SetMessageBoxBackend(std::unique_ptr<MessageBoxBackend> pBackend);

// hWnd is the owner window (any window handle, or null); null texts show as empty.
int MessageBoxA(void* hWnd, const char* szText, const char* szCaption, unsigned uType);

} // namespace plat
