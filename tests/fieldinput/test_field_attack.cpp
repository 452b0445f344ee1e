// The attack message handler's frame: target records per type, the echo against the server's form, the
// skill rewrites on the handler's copy, the object request for a missing attacker, weapon glow styles and
// the mana writes.
#include "field_attack_fixture.h"

#include "core/game_clock.h"
#include "effects/effect_swswing.h"
#include "models/skinned_model.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace attacktest {
namespace {

// Runs built attack messages through the handler and checks what they change: hit points, damage
// numbers, the attacker's cast record, weapon trails, mana and the requests sent. Each test places
// characters with Add, turns an AttackSpec into bytes with Build and passes them to Handle, which
// is expected to return 1 even for a message that is refused. Most checks are tables of cases,
// where neighbouring rows differ in little so that a failure points at one rule. Characters made
// by Add start with 800 hit points, which is what the expected values count down from.
constexpr uint16_t kPlayer = 5;
constexpr uint16_t kMonster = 2001;

// ---- records read per type ----

struct TypeCase {
    uint16_t wType;
    size_t uSize;
    // How many records the handler takes for this type, however many the message has room for.
    int nRead;
};

class AttackRecordsPerType : public AttackTest, public testing::WithParamInterface<TypeCase> {};

// Fills 13 records whatever the type, each with its own monster and 10 damage, so a record read
// beyond the type's count shows up as a monster at 790 instead of 800.
TEST_P(AttackRecordsPerType, OnlyTheTypesRecordsAreRead) {
    const TypeCase& c = GetParam();
    Add(kPlayer, 100.0f, 104.0f);
    AttackSpec s{.wType = c.wType, .uSize = c.uSize, .wAttacker = kPlayer};
    std::vector<KXHuman*> vMonsters;
    for (int k = 0; k < 13; ++k) {
        vMonsters.push_back(Add(kMonster + k, 101.0f + float(k), 100.0f));
        s.vRecords.push_back({uint16_t(kMonster + k), 10});
    }
    const Bytes v = Build(s);
    EXPECT_EQ(Handle(v), 1);
    KXHuman* pAttacker = FindHumanByServerId(kPlayer);
    for (int k = 0; k < 13; ++k) {
        const bool bRead = k < c.nRead;
        EXPECT_EQ(vMonsters[size_t(k)]->m_Score.m_nHp, bRead ? 790 : 800) << "record " << k;
        // The attacker keeps the target ids in record order; entries past the last record read
        // stay 0.
        EXPECT_EQ(pAttacker->m_asTargetId[k], bRead ? kMonster + k : 0) << "record " << k;
    }
    EXPECT_EQ(Numbers().size(), size_t(c.nRead));
}

// The type decides the count, not the size: an AttackSingle of 168 bytes has room for 13 records
// and still yields one. The second size of each type is the smallest that is accepted. It grows by
// 8 bytes a record: 68 for one, 76 for two, 68 + 12 x 8 = 164 for thirteen.
INSTANTIATE_TEST_SUITE_P(Types, AttackRecordsPerType,
                         testing::Values(TypeCase{MSG_AttackSingle, 168, 1}, TypeCase{MSG_AttackArea, 168, 2},
                                         TypeCase{MSG_AttackMulti, 168, 13}, TypeCase{MSG_AttackSingle, 68, 1},
                                         TypeCase{MSG_AttackArea, 76, 2}, TypeCase{MSG_AttackMulti, 164, 13}));

// ---- sizes ----

struct SizeCase {
    uint16_t wType;
    size_t uSize;
    bool bTaken;
};

class AttackSizes : public AttackTest, public testing::WithParamInterface<SizeCase> {};

// A message too short for its type's records is dropped whole: the handler still returns 1, the
// monster keeps its 800 hit points and the log gets a "Short message" line. An accepted one takes
// the 30 damage, leaving 770.
TEST_P(AttackSizes, ShortMessagesChangeNothing) {
    const SizeCase& c = GetParam();
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    const Bytes v = Build({.wType = c.wType, .uSize = c.uSize, .wAttacker = kPlayer, .vRecords = {{kMonster, 30}}});
    EXPECT_EQ(Handle(v), 1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, c.bTaken ? 770 : 800);
    if (!c.bTaken) {
        EXPECT_NE(Log().find("Short message"), std::string::npos);
    }
}

// Each type is tried one byte below its smallest size and exactly at it. The last case has the 12
// header bytes alone.
INSTANTIATE_TEST_SUITE_P(Sizes, AttackSizes,
                         testing::Values(SizeCase{MSG_AttackSingle, 67, false}, SizeCase{MSG_AttackSingle, 68, true},
                                         SizeCase{MSG_AttackArea, 75, false}, SizeCase{MSG_AttackArea, 76, true},
                                         SizeCase{MSG_AttackMulti, 163, false}, SizeCase{MSG_AttackMulti, 164, true},
                                         SizeCase{MSG_AttackSingle, 12, false}));

// The bonus is used only when the message reaches past byte 75. With 72 bytes the last index is
// 71, so the bonus counts as absent although its flag is set and the builder was given one.
TEST_F(AttackTest, A925WithoutByte75ReadsNoBonus) {
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    // The bonus bytes lie behind the message's end: the number shows the whole damage.
    Bytes v = Build({.wType = MSG_AttackSingle,
                     .uSize = 72,
                     .wAttacker = kPlayer,
                     .byFlags = attackmsg::kFlagBonus,
                     .vRecords = {{kMonster, 50}},
                     .bBonus = true,
                     .nBonus = 20});
    EXPECT_EQ(Handle(v), 1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, 750);
    // The bonus form without a bonus makes an empty first text.
    EXPECT_EQ(NumberTexts(), std::vector<std::string>{""});
    v = Build({.wType = MSG_AttackSingle,
               .uSize = 76,
               .wAttacker = kPlayer,
               .byFlags = attackmsg::kFlagBonus,
               .vRecords = {{kMonster, 50}},
               .bBonus = true,
               .nBonus = 20});
    EXPECT_EQ(Handle(v), 1);
    // The second hit takes 50 from 750. The bonus is a part of the damage, not an addition: 50
    // with a bonus of 20 is shown as "30 + 20", and the hit points fall by 50, not 70.
    EXPECT_EQ(pMonster->m_Score.m_nHp, 700);
    EXPECT_EQ(NumberTexts(), (std::vector<std::string>{"", "30 + 20"}));
}

// ---- echo against the results side ----

struct EchoCase {
    const char* szName;
    bool bOwnAttacker;
    uint8_t byEcho;
    uint8_t byMotion;
    bool bResults; // hit points change and numbers show
    bool bCaster;  // the attacker's motion side runs
};

class AttackEcho : public AttackTest, public testing::WithParamInterface<EchoCase> {};

// A message has two sides: the results (hit points and numbers) and the caster's motion. The table
// fixes which of them run for the own character and for others, with and without the echo mark.
TEST_P(AttackEcho, SidesByAttackerAndEcho) {
    const EchoCase& c = GetParam();
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    KXHuman* pOther = Add(kPlayer, 100.0f, 104.0f);
    const uint16_t wAttacker = c.bOwnAttacker ? uint16_t(kOwnId) : kPlayer;
    KXHuman* pAttacker = c.bOwnAttacker ? m_pOwn : pOther;
    const Bytes v = Build({.wAttacker = wAttacker,
                           .byMotion = c.byMotion,
                           .byEcho = c.byEcho,
                           .byFlags = attackmsg::kFlagDouble,
                           .vRecords = {{kMonster, 40}}});
    EXPECT_EQ(Handle(v), 1);
    // An echo does not touch hit points, even where its numbers show: in OtherEcho the monster
    // stays at 800 and two numbers appear.
    EXPECT_EQ(pMonster->m_Score.m_nHp, c.bResults && c.byEcho == 0 ? 760 : 800);
    // The double flag makes two numbers out of the one record.
    EXPECT_EQ(Numbers().size(), c.bResults ? 2u : 0u);
    // The combo flag serves as the sign that the caster side ran, since the double flag in the
    // message sets it there.
    EXPECT_EQ(pAttacker->m_bComboFlag, c.bCaster ? 1 : 0);
}

// For the own character the echo runs the caster side and the later result runs the results side,
// so neither happens twice. Motion 254 is the exception: its result runs both. For another
// attacker both sides run either way.
INSTANTIATE_TEST_SUITE_P(Sides, AttackEcho,
                         testing::Values(EchoCase{"OwnEcho", true, 1, 4, false, true},
                                         EchoCase{"OwnResult", true, 0, 4, true, false},
                                         EchoCase{"OwnResultMotion254", true, 0, 254, true, true},
                                         EchoCase{"OtherResult", false, 0, 4, true, true},
                                         EchoCase{"OtherEcho", false, 1, 4, true, true}),
                         [](const testing::TestParamInfo<EchoCase>& i) { return i.param.szName; });

// ---- the skill rewrites ----

struct RewriteCase {
    int16_t sSkill;
    int16_t sCast; // the skill the cast record keeps
    uint8_t bFlag104;
};

class AttackRewrites : public AttackTest, public testing::WithParamInterface<RewriteCase> {};

// Some skill numbers are replaced before the cast is recorded. That must happen on the handler's
// copy, because the caller's bytes are const and are compared with a copy taken beforehand.
TEST_P(AttackRewrites, TheCopyIsRewrittenNotTheMessage) {
    const RewriteCase& c = GetParam();
    Add(kMonster, 104.0f, 100.0f);
    KXHuman* pOther = Add(kPlayer, 100.0f, 104.0f);
    const Bytes v = Build({.wAttacker = kPlayer, .sSkill = c.sSkill, .vRecords = {{kMonster, 5}}});
    const Bytes vBefore = v;
    EXPECT_EQ(Handle(v), 1);
    EXPECT_EQ(v, vBefore);
    EXPECT_EQ(pOther->m_sSkillFxSkill, c.sCast);
    EXPECT_EQ(pOther->m_bSkillFxFresh, 1);
    EXPECT_EQ(pOther->m_nSkillFxTargetId, kMonster);
    // Skills 104 and 39 both end up as 39 in the cast record; this flag is what still tells them
    // apart.
    EXPECT_EQ(m_pField->m_bAttackSkill104, c.bFlag104);
}

// 104 becomes 39, 203 becomes 7 and 207 becomes 12; 39 and 5 pass through unchanged and leave the
// flag at 0.
INSTANTIATE_TEST_SUITE_P(Skills, AttackRewrites,
                         testing::Values(RewriteCase{104, 39, 1}, RewriteCase{39, 39, 0}, RewriteCase{203, 7, 0},
                                         RewriteCase{207, 12, 0}, RewriteCase{5, 5, 0}));

// With no records there is no target, so the cast is aimed at the message's ground point and the
// target id is -1. The point is taken as it is, 110 and 90, not moved to the cell's middle. The
// fire time lies 200 ms after the game time in the first cast and 500 ms in the second.
TEST_F(AttackTest, CastRecordFireTimeAndGroundAim) {
    KXHuman* pOther = Add(kPlayer, 100.0f, 104.0f);
    m_pField->m_aCellHeights[0][0] = 0;
    SetClock(1000);
    Bytes v = Build({.wAttacker = kPlayer, .sSkill = 152, .byMotion = 254, .wPointX = 110, .wPointZ = 90});
    EXPECT_EQ(Handle(v), 1);
    EXPECT_EQ(pOther->m_dwSkillFxTime, GetGameTimeNow() + 200u);
    EXPECT_EQ(pOther->m_nSkillFxTargetId, -1);
    EXPECT_EQ(pOther->m_sSkillFxVariant, 1); // motion 254 fires projectile 1
    EXPECT_FLOAT_EQ(pOther->m_vSkillFxPoint.x, 110.0f);
    EXPECT_FLOAT_EQ(pOther->m_vSkillFxPoint.z, 90.0f);
    v = Build({.wAttacker = kPlayer, .sSkill = 7, .wPointX = 110, .wPointZ = 90});
    // Written into the finished bytes: without motion 254 the variant is taken from this byte,
    // hence 3 below.
    v[attackmsg::kProjectile] = 3;
    EXPECT_EQ(Handle(v), 1);
    EXPECT_EQ(pOther->m_dwSkillFxTime, GetGameTimeNow() + 500u);
    EXPECT_EQ(pOther->m_sSkillFxVariant, 3);
}

// ---- a missing attacker ----

struct MissingCase {
    const char* szName;
    bool bOwnTarget;
    int16_t sSkill;
    bool bRequest;
};

class AttackMissingAttacker : public AttackTest, public testing::WithParamInterface<MissingCase> {};

// Id 3333 is not placed in the scene. The handler asks the server for that object when the own
// character is the target, or when the skill number is above 63; otherwise it sends nothing.
TEST_P(AttackMissingAttacker, RequestWhenTheOwnCharacterIsInvolved) {
    const MissingCase& c = GetParam();
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    const uint16_t wTarget = c.bOwnTarget ? uint16_t(kOwnId) : kMonster;
    const Bytes v = Build(
        {.wType = MSG_AttackArea, .uSize = 80, .wAttacker = 3333, .sSkill = c.sSkill, .vRecords = {{wTarget, 25}}});
    EXPECT_EQ(Handle(v), 1);
    const auto vSent = Sent();
    ASSERT_EQ(vSent.size(), c.bRequest ? 1u : 0u);
    if (c.bRequest) {
        EXPECT_EQ(GetMsgType(vSent[0].data()), MSG_RequestObject);
        // The request is the 12-byte header followed by the missing id as a 32-bit value at offset
        // 12.
        EXPECT_EQ(GetMsgSize(vSent[0].data()), 16);
        EXPECT_EQ(GetMsgId(vSent[0].data()), kOwnClientId);
        EXPECT_EQ(GetMsgU32(vSent[0].data(), 12), 3333u);
    }
    // The hit points change; the first number that would be placed ends the handler, so none shows.
    EXPECT_EQ(c.bOwnTarget ? m_pOwn->m_Score.m_nHp : pMonster->m_Score.m_nHp, c.bOwnTarget ? 475 : 775);
    EXPECT_TRUE(Numbers().empty());
}

// 63 and 64 stand on either side of the skill limit, and -1 is an attack without a skill.
INSTANTIATE_TEST_SUITE_P(Cases, AttackMissingAttacker,
                         testing::Values(MissingCase{"OwnTarget", true, 5, true},
                                         MissingCase{"SkillAbove63", false, 64, true},
                                         MissingCase{"Skill63", false, 63, false},
                                         MissingCase{"PlainAttack", false, -1, false}),
                         [](const testing::TestParamInfo<MissingCase>& i) { return i.param.szName; });

// ---- weapon glow styles ----

struct GlowCase {
    int32_t nModelClass;
    int32_t nModelType;
    int32_t nWeaponKind;
    int32_t nStyle;
};

class AttackGlow : public AttackTest, public testing::WithParamInterface<GlowCase> {};

// The glow flag gives both weapon trails a style and a new start time. The clock is set first so
// that the start time can be compared exactly.
TEST_P(AttackGlow, StyleByBodyAndWeapon) {
    const GlowCase& c = GetParam();
    KXHuman* pOther = Add(kPlayer, 100.0f, 104.0f);
    pOther->m_nModelClass = c.nModelClass;
    pOther->m_nModelType = c.nModelType;
    pOther->m_nRightWeaponClass = c.nWeaponKind;
    pOther->m_pModel = new SkinnedModel(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    pOther->m_pModel->m_apTrails[0] = new KXEffectSWSwing();
    pOther->m_pModel->m_apTrails[1] = new KXEffectSWSwing();
    Add(kMonster, 104.0f, 100.0f);
    SetClock(4321);
    // Motion 254 at a target starts no motion: the bare model has no parts to move.
    EXPECT_EQ(
        Handle(Build(
            {.wAttacker = kPlayer, .byMotion = 254, .byFlags = attackmsg::kFlagGlow, .vRecords = {{kMonster, 5}}})),
        1);
    for (KXEffectSWSwing* pTrail : pOther->m_pModel->m_apTrails) {
        EXPECT_EQ(pTrail->m_nGlowMode, c.nStyle);
        EXPECT_EQ(pTrail->m_nSwingStart, GetGameTimeNow());
    }
}

// The body is looked at before the weapon. Weapon 101 gives style 5 on model class 3 but 2 on
// class 1, and weapon 41 gives 5 with model type 40 but 3 with type 0. Weapons 102 and 0 get style
// 1.
INSTANTIATE_TEST_SUITE_P(Styles, AttackGlow,
                         testing::Values(GlowCase{3, 0, 101, 5}, GlowCase{8, 0, 0, 5}, GlowCase{1, 40, 41, 5},
                                         GlowCase{1, 0, 101, 2}, GlowCase{1, 0, 41, 3}, GlowCase{1, 0, 103, 4},
                                         GlowCase{1, 0, 102, 1}, GlowCase{1, 0, 0, 1}));

// Covers both gaps the glow code must get over: a model whose trail slots are empty, and a
// character with no model at all. The handler has to return 1 in both.
TEST_F(AttackTest, GlowWithoutTrailsChangesNothing) {
    KXHuman* pOther = Add(kPlayer, 100.0f, 104.0f);
    pOther->m_pModel = new SkinnedModel(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    Add(kMonster, 104.0f, 100.0f);
    EXPECT_EQ(
        Handle(Build(
            {.wAttacker = kPlayer, .byMotion = 254, .byFlags = attackmsg::kFlagGlow, .vRecords = {{kMonster, 5}}})),
        1);
    KXHuman* pBare = Add(kPlayer + 1, 100.0f, 105.0f);
    EXPECT_EQ(Handle(Build({.wAttacker = uint16_t(kPlayer + 1), .byFlags = attackmsg::kFlagGlow})), 1);
    EXPECT_EQ(pBare->m_pModel, nullptr);
}

// ---- mana ----

struct ManaCase {
    const char* szName;
    bool bOwnAttacker;
    uint8_t byEcho;
    int16_t sSkill;
    // A negative number means the mana must stay what it was before the message.
    int32_t nAttackerMana; // expected attacker mana
    // Whether the own bar, text and character record take the new mana too.
    bool bControls;
};

class AttackMana : public AttackTest, public testing::WithParamInterface<ManaCase> {};

// The message carries 123. The attacker starts from another value and the bar from 1, so a write
// can be told from no write.
TEST_P(AttackMana, ManaOnTheResultsSide) {
    const ManaCase& c = GetParam();
    KXHuman* pOther = Add(kPlayer, 100.0f, 104.0f, 800, 1000);
    pOther->m_Score.m_nMp = 77;
    auto* pBar = new SProgressBar(-1, 0, 1000, 0.0f, 0.0f, 100.0f, 10.0f, 0xffffffff, 0xff000000, 1);
    pBar->m_nControlId = 1170;
    m_pField->m_pControlContainer->AddControl(pBar);
    auto* pText = new SText(-1, "", 0xffffffff, 0.0f, 0.0f, 200.0f, 16.0f, 0, 0, 0, 0);
    pText->m_nControlId = 65616;
    m_pField->m_pControlContainer->AddControl(pText);
    pBar->SetValue(1);
    KXHuman* pAttacker = c.bOwnAttacker ? m_pOwn : pOther;
    const int32_t nBefore = pAttacker->m_Score.m_nMp;
    EXPECT_EQ(Handle(Build({.wAttacker = c.bOwnAttacker ? uint16_t(kOwnId) : kPlayer,
                            .sSkill = c.sSkill,
                            .byEcho = c.byEcho,
                            .nAttackerMana = 123})),
              1);
    EXPECT_EQ(pAttacker->m_Score.m_nMp, c.nAttackerMana < 0 ? nBefore : c.nAttackerMana);
    EXPECT_EQ(pBar->m_nValue, c.bControls ? 123 : 1);
    // The status panel refresh at the end writes the record's mana into the text too.
    if (c.bControls) {
        EXPECT_STREQ(pText->GetText(), "123");
    } else {
        // Only "not 123" can be asked here, because the panel refresh may fill the text with the
        // record's old mana.
        EXPECT_STRNE(pText->GetText(), "123");
    }
    if (c.bControls) {
        EXPECT_EQ(m_pManager->m_OwnCharacter.m_nMp, 123);
    }
}

// The own mana follows the message for skills 5 and 103, but not on an echo, without a skill (-1)
// or for skill 151. Another player's mana is taken even from an echo and for skill 0, yet the own
// bar, text and record are left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackMana,
    testing::Values(ManaCase{"OwnResultSkill5", true, 0, 5, 123, true}, ManaCase{"OwnEcho", true, 1, 5, -1, false},
                    ManaCase{"OwnPlainAttack", true, 0, -1, -1, false},
                    ManaCase{"OwnSkill103", true, 0, 103, 123, true}, ManaCase{"OwnSkill151", true, 0, 151, -1, false},
                    ManaCase{"OtherSkill5", false, 0, 5, 123, false}, ManaCase{"OtherSkill0", false, 1, 0, 123, false}),
    [](const testing::TestParamInfo<ManaCase>& i) { return i.param.szName; });

// The free function takes no scene: it finds the field through the current scene global. A null
// message also returns 1.
TEST_F(AttackTest, DispatcherFormUsesTheCurrentFieldScene) {
    KXHuman* pMonster = Add(kMonster, 104.0f, 100.0f);
    Add(kPlayer, 100.0f, 104.0f);
    const Bytes v = Build({.wAttacker = kPlayer, .vRecords = {{kMonster, 30}}});
    EXPECT_EQ(HandleAttackMessage(v.data()), 1);
    EXPECT_EQ(pMonster->m_Score.m_nHp, 770);
    EXPECT_EQ(HandleAttackMessage(nullptr), 1);
}

} // namespace
} // namespace attacktest
