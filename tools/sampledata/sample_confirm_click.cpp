// The confirm box's and the timed commands' texts; each written only where no other writer filled the
// entry (the countdown counts 223..225 are usually there already).
#include "sampledata/sample_confirm_click.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "packs/interop_constants.h"
#include "rules/string_table.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_text_table.h"
#include "sampledata/sample_scenes.h"

namespace sampledata {
namespace {

const std::pair<int, const char*> kTexts[] = {
    {1, "Nao ha espaco no inventario."},
    {30, "Mana insuficiente."},
    {37, "O outro jogador nao esta por perto."},
    {38, "Nao e possivel usar o portal aqui."},
    {223, "O comando do reino sera enviado em %d segundos."},
    {224, "Saindo do jogo em %d segundos."},
    {225, "Encerrando a sessao em %d segundos."},
    {1836, "O item escolhido nao e valido."},
};

} // namespace

bool WriteConfirmClickFiles(const std::filesystem::path& folder) {
    const std::filesystem::path path = GameFilePath(folder, "UI\\strdef.bin");
    return AddMissingStrdefBinTexts(path, kTexts);
}

} // namespace sampledata
