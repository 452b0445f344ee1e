// The cursor: following the pointer, carrying a control's picture under it (models turn and grow), the
// system-cursor parking; and the 3D object view, which turns its model only while hovered.
#include <cmath>

#include "ui/s_3d_obj.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"
#include "ui_test_support.h"

namespace {

using uitest::Of;
using uitest::UiTest;

// Works on the cursor that the scene's container already holds; m_pCursor only borrows it. The
// base SetUp runs first, then device and scene, because Container() is read last.
class Cursor : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene();
        m_pCursor = Container().m_pCursor;
    }
    SCursor* m_pCursor = nullptr;
};

// The start is the middle of a 1024 x 768 picture (512, 384). The press at (100, 100) must leave
// the cursor at (7, 9): only a move event carries a position, and both events return 0 so that
// controls can still have them.
TEST_F(Cursor, BuiltAtTheRenderCentreAndFollowsMovesOnly) {
    EXPECT_EQ(g_pCursor, m_pCursor);
    EXPECT_FLOAT_EQ(m_pCursor->m_fX, 512.0f);
    EXPECT_FLOAT_EQ(m_pCursor->m_fY, 384.0f);
    EXPECT_EQ(m_pCursor->m_nKind, 0);
    EXPECT_EQ(m_pCursor->OnMouseEvent(kMouseMove, 0, 7, 9), 0);
    EXPECT_EQ(m_pCursor->OnMouseEvent(kMouseLeftDown, 0, 100, 100), 0);
    EXPECT_FLOAT_EQ(m_pCursor->m_fX, 7.0f);
    EXPECT_FLOAT_EQ(m_pCursor->m_fY, 9.0f);
    const auto v = Of(Frame(), &m_pCursor->m_Sprite);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nList, 29);
    EXPECT_FLOAT_EQ(v[0].fX, 7.0f);
    EXPECT_EQ(v[0].dwColor, 0x77777777u);
    EXPECT_EQ(m_pCursor->m_nOverlay, 1);
}

// Mode 0 is free and 2 is carrying. BeginDrag succeeds only from mode 0 with a real object, and a
// refused call must leave the first object in place; EndDrag hands that object back and returns to
// mode 0.
TEST_F(Cursor, CarriesOneObjectAtATime) {
    SPanel item(5, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    SPanel other(6, 0, 0, 10, 10, 0xFFFFFFFF, 4);
    EXPECT_EQ(m_pCursor->EndDrag(), nullptr);
    EXPECT_EQ(m_pCursor->GetMode(), 0);
    EXPECT_EQ(m_pCursor->BeginDrag(nullptr), 0);
    EXPECT_EQ(m_pCursor->BeginDrag(&item), 1);
    EXPECT_EQ(m_pCursor->GetMode(), 2);
    EXPECT_EQ(m_pCursor->BeginDrag(&other), 0);
    EXPECT_EQ(m_pCursor->m_pCarried, &item);
    EXPECT_EQ(m_pCursor->EndDrag(), &item);
    EXPECT_EQ(m_pCursor->GetMode(), 0);
    m_pCursor->SetMode(1);
    EXPECT_EQ(m_pCursor->BeginDrag(&item), 0) << "any mode but 0 refuses a drag";
}

// The carried copy is drawn at the pointer plus the control's own position minus 12, here 200 + 30
// - 12 = 218 across and 100 + 40 - 12 = 128 down.
TEST_F(Cursor, ACarriedPictureDrawsUnderThePointer) {
    SPanel item(5, 30, 40, 16, 16, 0xFF112233, 4);
    m_pCursor->SetPositionRaw(200, 100);
    m_pCursor->BeginDrag(&item);
    // The item's own record sits queued in a list: its copy must not bring that link along.
    SpriteDesc neighbour;
    neighbour.Reset();
    item.m_Sprite.m_pNext = &neighbour;
    const auto v = Frame();
    // The link is undone because neighbour, declared after item, is destroyed before it.
    item.m_Sprite.m_pNext = nullptr;
    const auto vCarried = Of(v, &m_pCursor->m_CarriedSprite);
    ASSERT_EQ(vCarried.size(), 1u);
    EXPECT_FLOAT_EQ(vCarried[0].fX, 200.0f + 30.0f - 12.0f);
    EXPECT_FLOAT_EQ(vCarried[0].fY, 100.0f + 40.0f - 12.0f);
    EXPECT_EQ(vCarried[0].nPicture, 5);
    EXPECT_EQ(vCarried[0].nList, 29);
    EXPECT_TRUE(Of(v, &neighbour).empty());
    // The pointer draws over the carried picture.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].pRecord, &m_pCursor->m_CarriedSprite);
    EXPECT_EQ(v[1].pRecord, &m_pCursor->m_Sprite);
}

// The pointer's record is still queued in this mode, only moved to (-100, -100). The carried
// picture keeps using the real position: 300 + 0 - 12 = 288 and 200 + 0 - 12 = 188.
TEST_F(Cursor, SystemCursorModeParksThePointerButNotTheCarriedPicture) {
    g_nSystemCursorMode = 2;
    SPanel item(5, 0, 0, 16, 16, 0xFFFFFFFF, 4);
    m_pCursor->SetPositionRaw(300, 200);
    m_pCursor->BeginDrag(&item);
    const auto v = Frame();
    const auto vPointer = Of(v, &m_pCursor->m_Sprite);
    ASSERT_EQ(vPointer.size(), 1u);
    EXPECT_FLOAT_EQ(vPointer[0].fX, -100.0f);
    EXPECT_FLOAT_EQ(vPointer[0].fY, -100.0f);
    const auto vCarried = Of(v, &m_pCursor->m_CarriedSprite);
    ASSERT_EQ(vCarried.size(), 1u);
    EXPECT_FLOAT_EQ(vCarried[0].fX, 288.0f);
    EXPECT_FLOAT_EQ(vCarried[0].fY, 188.0f);
}

// A model is placed differently from a picture: its record's position plus the control's, 100 + 10
// and 50 + 20, with neither the pointer's position nor the 12 taken off. The angle is 1500 / 3000
// of 6.28, so 3.14.
TEST_F(Cursor, ACarriedModelTurnsAndGrows) {
    S3DObj model(77, 10, 20, 40, 40);
    model.m_Sprite.m_fX = 100.0f;
    model.m_Sprite.m_fY = 50.0f;
    m_pCursor->BeginDrag(&model);
    g_nGameTime = 4500; // 1500 ms into a 3000 ms turn
    const auto v = Of(Frame(), &m_pCursor->m_CarriedSprite);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, 5);
    EXPECT_EQ(v[0].nModel, 77);
    EXPECT_FLOAT_EQ(v[0].fScale, 1.5f);
    EXPECT_NEAR(v[0].fAngle, 3.14f, 1e-4);
    EXPECT_FLOAT_EQ(v[0].fX, 110.0f) << "raised by the model control's own position";
    EXPECT_FLOAT_EQ(v[0].fY, 70.0f);
}

// The mode is mended while drawing, so the first Frame() must come before the mode is read. That
// frame shows not even the pointer; the next one does.
TEST_F(Cursor, CarryingWithoutAnObjectFallsBackToFree) {
    m_pCursor->SetMode(2);
    EXPECT_TRUE(Frame().empty()) << "nothing this frame";
    EXPECT_EQ(m_pCursor->GetMode(), 0);
    EXPECT_EQ(Of(Frame(), &m_pCursor->m_Sprite).size(), 1u);
}

// The cursor is hidden so that it adds no record of its own to the frames.
class View : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeDevice();
        MakeScene();
        Container().m_pCursor->m_bVisible = 0;
    }
};

TEST_F(View, TurnsOnlyWhileHoveredFromTheGameTime) {
    auto* pView = new S3DObj(12, 100, 200, 40, 40);
    Container().AddControl(pView);
    g_nGameTime = 750;
    auto v = Of(Frame(), &pView->m_Sprite);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nKind, 5);
    EXPECT_EQ(v[0].nModel, 12);
    EXPECT_EQ(v[0].dwColor, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v[0].fAngle, 0.0f);
    EXPECT_FLOAT_EQ(v[0].fX, 100.0f);
    EXPECT_FLOAT_EQ(v[0].fWidth, 40.0f);
    EXPECT_FLOAT_EQ(v[0].fHeight, 40.0f);
    pView->m_bHovered = 1;
    v = Of(Frame(), &pView->m_Sprite);
    EXPECT_NEAR(v.at(0).fAngle, 750.0f * 6.28f / 3000.0f, 1e-5) << "the turn starts from the game time's angle";
    // A turn takes 3000 ms, so 3750 wraps to 750 and gives the same angle as before, about 1.57.
    g_nGameTime = 3000 + 750;
    EXPECT_NEAR(Of(Frame(), &pView->m_Sprite).at(0).fAngle, 750.0f * 6.28f / 3000.0f, 1e-5);
    pView->m_bHovered = 0;
    EXPECT_FLOAT_EQ(Of(Frame(), &pView->m_Sprite).at(0).fAngle, 0.0f);
    // The point lies inside the view, yet the press is not taken.
    EXPECT_EQ(pView->OnMouseEvent(kMouseLeftDown, 0, 110, 210), 0);
    pView->SetModel(13);
    EXPECT_EQ(Of(Frame(), &pView->m_Sprite).at(0).nModel, 13);
    // From -50 with a width of 40 the view ends at -10, wholly left of the screen.
    pView->m_fX = -50.0f;
    EXPECT_TRUE(Of(Frame(), &pView->m_Sprite).empty()) << "culled like a panel";
}

} // namespace
