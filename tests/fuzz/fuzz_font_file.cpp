// "font.txt": the face on the first line, the weight on the second; read directly and through the
// game files with the settings and language face around it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "fuzz/seeds/fuzz_support.h"
#include "render/ui_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize) {
    qelfuzz::EnterGameFolder();
    for (size_t uFaceSize : {size_t{128}, size_t{4}}) {
        char szFace[128] = "Ab";
        int nWeight = 0;
        qelfuzz::Stream pFile = qelfuzz::MemoryStream(pData, uSize);
        ReadFontFile(pFile.get(), szFace, uFaceSize, nWeight);
        if (strnlen(szFace, sizeof(szFace)) >= uFaceSize || nWeight < 1) {
            __builtin_trap(); // a terminated face within its buffer, a positive weight
        }
    }
    qelfuzz::WriteGameFile("font.txt", pData, uSize);
    char szFace[128] = {};
    int nWeight = 0;
    ResolveUIFont(szFace, sizeof(szFace), nWeight);
    if (strnlen(szFace, sizeof(szFace)) >= sizeof(szFace)) {
        __builtin_trap();
    }
    return 0;
}

QEL_FUZZ_SEEDS(sink) {
    sink.AddText("sample.txt", "Microsoft YaHei\r\n400\r\n");
    sink.AddText("face_only.txt", "SimSun");
    sink.AddText("no_weight.txt", "\r\nbold\r\n");
    sink.AddText("long_face.txt", std::string(300, 'F') + "\r\n700\r\n");
}
