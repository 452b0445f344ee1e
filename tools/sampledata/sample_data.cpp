// The entry of the sample data generator and its file writing.
#include "sampledata/sample_data.h"
#include "sampledata/sample_activity_messages.h"
#include "sampledata/sample_affect_icons.h"
#include "sampledata/sample_ambient_monster.h"
#include "sampledata/sample_app.h"
#include "sampledata/sample_auction_messages.h"
#include "sampledata/sample_blackjack.h"
#include "sampledata/sample_card_tables.h"
#include "sampledata/sample_casino_panel.h"
#include "sampledata/sample_casino_rules.h"
#include "sampledata/sample_casino_shell.h"
#include "sampledata/sample_chat_line.h"
#include "sampledata/sample_chat_links.h"
#include "sampledata/sample_chat_messages.h"
#include "sampledata/sample_companion_links.h"
#include "sampledata/sample_confirm_click.h"
#include "sampledata/sample_demo.h"
#include "sampledata/sample_details_page.h"
#include "sampledata/sample_drop_list.h"
#include "sampledata/sample_effects.h"
#include "sampledata/sample_effects5.h"
#include "sampledata/sample_field_bindings.h"
#include "sampledata/sample_field_entering.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_field_own_data.h"
#include "sampledata/sample_field_services.h"
#include "sampledata/sample_field_start.h"
#include "sampledata/sample_field_texts.h"
#include "sampledata/sample_field_windows.h"
#include "sampledata/sample_fx3d.h"
#include "sampledata/sample_gates.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_guild_panel.h"
#include "sampledata/sample_hit_text.h"
#include "sampledata/sample_horse_roulette.h"
#include "sampledata/sample_hud_buttons.h"
#include "sampledata/sample_hud_panels.h"
#include "sampledata/sample_hunt.h"
#include "sampledata/sample_item_mix.h"
#include "sampledata/sample_launcher.h"
#include "sampledata/sample_map.h"
#include "sampledata/sample_mercenaries.h"
#include "sampledata/sample_mercenary_icons.h"
#include "sampledata/sample_minimap.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_party_board.h"
#include "sampledata/sample_pet.h"
#include "sampledata/sample_player_shop.h"
#include "sampledata/sample_point_shop.h"
#include "sampledata/sample_point_shop_window.h"
#include "sampledata/sample_premium_box.h"
#include "sampledata/sample_previews.h"
#include "sampledata/sample_quest_windows.h"
#include "sampledata/sample_quick_menu.h"
#include "sampledata/sample_rankings.h"
#include "sampledata/sample_render.h"
#include "sampledata/sample_scenes.h"
#include "sampledata/sample_select_char.h"
#include "sampledata/sample_server_move.h"
#include "sampledata/sample_shop_lists.h"
#include "sampledata/sample_skill_effects.h"
#include "sampledata/sample_skill_fx.h"
#include "sampledata/sample_skill_meshes.h"
#include "sampledata/sample_skill_use.h"
#include "sampledata/sample_sky.h"
#include "sampledata/sample_small_effects.h"
#include "sampledata/sample_social_lookup.h"
#include "sampledata/sample_sounds.h"
#include "sampledata/sample_terrain.h"
#include "sampledata/sample_terrain_draw.h"
#include "sampledata/sample_titles.h"
#include "sampledata/sample_ttz_slot.h"
#include "sampledata/sample_user_settings.h"
#include "sampledata/sample_world_boss.h"
// (w17-sicbo)
#include "sampledata/sample_sic_bo_gacha.h"
#include "sampledata/sample_window_family.h"
#include "sampledata/sample_wing_workshop.h"
#include "sampledata/sample_wings.h"
#include "sampledata/sample_world_list.h"
#include "sampledata/sample_world_objects.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sampledata {

// On false vOut keeps what it held before, so a caller that ignores the result, as
// WriteDetailsPageFiles does, has to pass an empty vector. A file of zero length counts as success
// and gives an empty vector.
bool ReadFileBytes(const std::filesystem::path& path, Bytes& vOut) {
    // Binary mode matters on Windows: text mode would fold "\r\n" pairs, and fixed offsets into
    // tables such as "UI\strdef.bin" would no longer fit.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    // Stream buffer iterators copy bytes unparsed, whitespace included, and assign drops the
    // earlier contents of vOut instead of appending to them.
    vOut.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// The path is taken by value because it is edited in place. With the folder "out", "mesh\a.kxm"
// becomes "out/Mesh/a.kxm", and "UI\strdef.bin" becomes "out/UI/strdef.bin".
std::filesystem::path GameFilePath(const std::filesystem::path& folder, std::string strGamePath) {
    // The lists spell the mesh folder either way; on a case-sensitive disk a second "mesh" beside "Mesh"
    // would take every "mesh\..." lookup of the game, so all of it goes into the one folder.
    if (strGamePath.compare(0, 5, "mesh\\") == 0) {
        // This has to run before the separators are replaced, since the prefix is matched with its
        // backslash; "mesh/a.kxm" would pass unchanged. A path shorter than five characters just
        // compares unequal.
        strGamePath.replace(0, 5, "Mesh\\");
    }
    // Outside Windows a backslash is an ordinary file name character, so without this step
    // "UI\demo.bin" would create one oddly named file in the folder itself.
    std::replace(strGamePath.begin(), strGamePath.end(), '\\', '/');
    // The game path must be relative: with an absolute right-hand side, operator/ discards the
    // folder.
    return folder / strGamePath;
}

// Replaces the whole file, so a writer that patches one reads it completely, changes the bytes in
// memory and writes everything back, as WriteChatLineFiles does. Empty vBytes still creates a file
// of zero length, which WriteDemoFiles relies on for its object lists.
bool WriteFileBytes(const std::filesystem::path& path, const Bytes& vBytes) {
    std::error_code error;
    // A bare file name has an empty parent path, for which there is no folder to create.
    if (path.has_parent_path()) {
        // The overload with an error code reports failure without throwing. The code is not
        // examined, because a folder that could not be made shows up as a failed open just below;
        // a folder that already exists is no error.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // Truncating keeps the tail of a longer, older file from surviving behind the new bytes.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(reinterpret_cast<const char*>(vBytes.data()), static_cast<std::streamsize>(vBytes.size()));
    return static_cast<bool>(file);
}

// Characters become bytes one to one with no line end conversion, so the text must already carry
// "\r\n" where the file needs it.
bool WriteFileText(const std::filesystem::path& path, const std::string& strText) {
    return WriteFileBytes(path, Bytes(strText.begin(), strText.end()));
}

bool WriteSampleData(const std::filesystem::path& folder) {
    // The && chain runs strictly left to right and stops at the first writer that returns false;
    // files written up to then stay on disk. Order is part of the data: WriteChatLineFiles fails
    // unless "UI\strdef.bin" already exists at full table size, and it fills only empty entries,
    // so for a number that two writers share the earlier text wins. Put a new writer after those
    // whose files it reads or extends, and before WriteSoundFillFiles if it adds sounds.
    return WriteItemFiles(folder) && WriteSkillFiles(folder) && WriteServerListFiles(folder) &&
           WriteAttributeMapFiles(folder) && WriteEffectTextFiles(folder) && WriteRenderFiles(folder) &&
           WriteAppFiles(folder) && WriteModelFiles(folder) && WriteSceneFiles(folder) && WriteTerrainFiles(folder) &&
           WriteEffectSampleFiles(folder) && WriteLauncherFiles(folder) && WriteGridFiles(folder) &&
           WriteFx3DSampleFiles(folder) &&
           // These patch or extend the lists the writers above made, so they come last.
           WriteTerrainDrawFiles(folder) && WriteHitTextFiles(folder) && WriteWorldObjectFiles(folder) &&
           WriteSkillMeshFiles(folder) && WriteSmallEffectFiles(folder) && WriteGateFiles(folder) &&
           WriteEffects5Files(folder) && WriteWorldListFiles(folder) && WriteSkyFiles(folder) &&
           WriteWingFiles(folder) && WriteAmbientMonsterFiles(folder) && WriteDemoFiles(folder) &&
           WriteSelectCharFiles(folder) && WriteSampleMapFiles(folder) && WriteFieldLayoutFiles(folder) &&
           WriteFieldTextFiles(folder) && WriteAffectIconFiles(folder) && WriteMinimapFiles(folder) &&
           WritePointShopFiles(folder) && WriteHuntFiles(folder) && WriteDetailsPageFiles(folder) &&
           WriteFieldStartFiles(folder) && WriteFieldOwnDataFiles(folder) && WriteFieldEnteringFiles(folder) &&
           WriteFieldWindowsFiles(folder) && WriteFieldServicesFiles(folder) && WriteSkillEffectFiles(folder) &&
           WriteChatMessageFiles(folder) && WriteWindowFamilyFiles(folder) && WriteHudPanelsFiles(folder) &&
           WriteShopListFiles(folder) && WriteHudButtonFiles(folder) && WriteSkillUseFiles(folder) &&
           WriteChatLineFiles(folder) && WriteConfirmClickFiles(folder) && WriteCasinoShellFiles(folder) &&
           WriteServerMoveFiles(folder) && WriteQuestWindowFiles(folder) && WriteCasinoRulesFiles(folder) &&
           WriteTuiTongZiSlotFiles(folder) && WriteBlackjackFiles(folder) && WriteItemMixFiles(folder) &&
           WriteChatLinkFiles(folder) && WriteCompanionLinkFiles(folder) && WriteCasinoPanelFiles(folder) &&
           WriteAuctionMessageFiles(folder) && WritePlayerShopFiles(folder) && WritePreviewFiles(folder) &&
           WriteGuildPanelFiles(folder) && WriteTitleFiles(folder) && WriteActivityCenterFiles(folder) &&
           WriteMercenaryFiles(folder) && WriteMercenaryIconFiles(folder) && WritePetFiles(folder) &&
           WriteWingWorkshopFiles(folder) && WriteDropListFiles(folder) && WritePremiumBoxFiles(folder) &&
           WritePointShopWindowFiles(folder) && WriteSocialLookupFiles(folder) && WriteSkillFxFiles(folder) &&
           WriteQuickMenuFiles(folder) && WriteCardTableFiles(folder) &&
           // (w17-horse) the horse race and the roulette table
           WriteHorseRouletteFiles(folder) &&
           // (w17-sicbo)
           WriteSicBoGachaFiles(folder) &&
           // (w17-party)
           WritePartyBoardFiles(folder) &&
           // (w17-rank)
           WriteRankingFiles(folder) &&
           // (w17-boss) the world boss texts, track and event effects
           WriteWorldBossFiles(folder) &&
           // The sound list's empty indices, after every writer that adds to it.
           WriteSoundFillFiles(folder) &&
           // The settings file a fresh installation has; a player's own is kept.
           WriteFreshUserSettingsFile(folder);
}

} // namespace sampledata
