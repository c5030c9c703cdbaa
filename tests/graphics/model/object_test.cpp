#include "graphics/model/object_ex.h"
#include "graphics/model/plane.h"
#include "tests/support/support.h"

namespace vidomir {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

enum class TShape { Round, Square };

class TProbe : public TLvxObject5 {
    LVX_CLASS(TProbe, TLvxObject5);

public:
    LVX_PROPERTY(float, Width, .Default = 1, .Range = {1, 100}, .Level = kUpdateGeometry);
    LVX_PROPERTY(TFloatRect, Box, .Range = {0, 50}, .Scaling = TLvxScaling::RangeInStored);
    LVX_PROPERTY(TShape, Shape, .Default = TShape::Square, .StoredDefault = TShape::Round, .Last = TShape::Square);

    float GetDesign() const override { return Design; }

    float Design = 1;
    // The level of each run of the change steps.
    std::vector<int> Updates;

protected:
    void Update() override { Updates.push_back(UpdateLevel()); }
};

class TRoot : public TProbe {
    LVX_CLASS(TRoot, TProbe);

public:
    TLvxHistory* History() const override { return mHistory.get(); }
    TLvxObjectList2& List() const { return *mList; }

protected:
    void Construct() override { mList = Create<TLvxObjectList2>(this); }

private:
    std::unique_ptr<TLvxHistory> mHistory = std::make_unique<TLvxHistory>();
    TLvxPtr<TLvxObjectList2> mList;
};

class ObjectModel : public testing::Test {
protected:
    TProbe& Add() { return CreateItem<TProbe>(List); }

    TLvxPtr<TRoot> Root = Create<TRoot>();
    TLvxObjectList2& List = Root->List();
    TLvxHistory& History = *Root->History();
};

TEST_F(ObjectModel, NamesCountUp) {
    const int first = Add().UniqueName().section('_', 1).toInt();
    EXPECT_EQ(Add().UniqueName(), "TProbe_" + QString::number(first + 1));
}

TEST_F(ObjectModel, NestedBatchesUpdateOnceAndTellTheOwnerOnce) {
    TProbe& probe = Add();
    probe.Updates.clear();
    Root->Updates.clear();
    {
        const TLvxBatch batch(probe, kUpdateNotify);
        probe.SetWidth(5);
        probe.SetEnable(false);
    }
    probe.SetWidth(5);
    probe.SetWidth(6);
    EXPECT_THAT(probe.Updates, ElementsAre(2, 1));
    EXPECT_THAT(Root->Updates, ElementsAre(0, 0));
    EXPECT_THAT([&] { probe.EndUpdate(0); }, ThrowsMessage<std::exception>(StrEq("ERROR: TLvxObject2.EndUpdate")));
    EXPECT_THAT([&] { List.EndUpdate(0); }, ThrowsMessage<std::exception>(StrEq("ERROR: TLvxObjectList2.EndUpdate")));
}

TEST_F(ObjectModel, ZOrderPassesOverDeletedItems) {
    TProbe *gone = &Add(), *a = &Add(), *b = &Add(), *c = &Add();
    gone->SetDelete(true);
    EXPECT_FALSE(gone->Visible());
    EXPECT_EQ(List.ValidCount(), 3);
    EXPECT_FALSE(a->IsBack());
    EXPECT_FALSE(c->IsFront());
    c->ToDown();
    EXPECT_THAT(List.Items(), ElementsAre(gone, c, a, b));
    c->ToUp();
    gone->ToFront();
    b->ToBack();
    EXPECT_THAT(List.Items(), ElementsAre(b, a, c, gone));

    const auto selection = Create<TLvxObjectList>();
    for (TProbe* item : {a, c, b})
        selection->Add(*item);
    selection->Sort();
    EXPECT_THAT(selection->Items(), ElementsAre(c, a, b));
}

TEST_F(ObjectModel, PropertiesAreBoundedAndScaled) {
    TProbe& probe = Add();
    probe.SetWidth(std::nanf(""));
    EXPECT_EQ(probe.Width(), 1);
    probe.Design = 2;
    probe.SetBox({-4, 10, 60, 400});
    EXPECT_EQ(probe.Box(), (TFloatRect{0, 10, 60, 100}));
    probe.Design = 1;
    EXPECT_EQ(probe.Box(), (TFloatRect{0, 5, 30, 50}));

    TLvxXml xml;
    ASSERT_TRUE(xml.Parse(R"(<TProbe Width="1e9" Box.X2="inf" Box.Y2="7,5" Shape="9"/>)"));
    ASSERT_TRUE(probe.LoadDocument(xml));
    EXPECT_EQ(probe.Width(), 100);
    EXPECT_EQ(probe.Box(), (TFloatRect{0, 0, 0, 7.5}));
    EXPECT_EQ(probe.Shape(), TShape::Round);
}

TEST_F(ObjectModel, AssigningAListCopiesDeeplyUnlessTheTargetForbids) {
    Add().SetWidth(7);
    Add().SetDelete(true);
    const auto copy = Create<TLvxObjectList2>();
    copy->Assign(List);
    List.Clear(true);
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->ValidCount(), 1);

    TProbe& source = *copy->FindIs<TProbe>();
    source.SetEnable(false);
    TProbe& probe = Add();
    probe.Assign(source, Create<TLvxObject5>().get());
    EXPECT_FALSE(probe.Enable());
    EXPECT_EQ(probe.Width(), 1);
    probe.Assign(source);
    EXPECT_EQ(probe.Width(), 7);
}

TEST_F(ObjectModel, HistoryRecordsNothingUntilEnabled) {
    Add().SetWidth(3);
    History.SetEnable(true);
    { const TLvxHistoryChange withoutKeys(*Root); }
    EXPECT_FALSE(History.UndoEnable());
}

TEST_F(ObjectModel, ADragIsOneStepFromItsFirstToItsLastValue) {
    TProbe& probe = Add();
    History.SetEnable(true);
    probe.SetForce(true);
    probe.SetWidth(2);
    probe.SetWidth(3);
    probe.SetBox({1, 2, 3, 4});
    probe.SetForce(false);
    ASSERT_EQ(History.Notes().size(), 1U);
    const TLvxHistoryNote& note = *History.Notes()[0];
    EXPECT_EQ(note.NameValue().join(' ').remove(probe.UniqueName()), ".Width .Box .Box.X1 .Box.Y1 .Box.X2 .Box.Y2");
    QVariant value;
    EXPECT_THAT([&] { note.GetValue("", TLvxHistoryAction::fha_Apply, value); },
                ThrowsMessage<std::exception>(StrEq("ERROR: HistoryNote.GetValue")));

    History.Undo();
    EXPECT_EQ(probe.Width(), 1);
    EXPECT_EQ(probe.Box(), TFloatRect{});
    History.Redo();
    EXPECT_EQ(probe.Width(), 3);
    EXPECT_EQ(probe.Box(), (TFloatRect{1, 2, 3, 4}));

    History.BeginChange(&probe);
    probe.SetWidth(9);
    History.AbortChange();
    EXPECT_EQ(probe.Width(), 3);
}

TEST_F(ObjectModel, ObjectsAreFreedOnceNoNoteCanBringThemBack) {
    History.SetEnable(true);
    const TLvxWeak created = &Add();
    History.Undo();
    EXPECT_TRUE(created->Delete());
    History.Redo();
    EXPECT_TRUE(created->Visible());
    History.Undo();
    Root->SetWidth(2);
    EXPECT_FALSE(created);

    const TLvxWeak deleted = &Add();
    const TLvxWeak revived = &Add();
    revived->SetDelete(true);
    revived->SetDelete(false);
    deleted->SetDelete(true);
    for (int step = 0; step < 99; ++step)
        Root->SetEnable(!Root->Enable());
    EXPECT_TRUE(deleted);
    Root->SetWidth(3);
    EXPECT_EQ(History.Current(), 100);
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(revived);
}

TEST_F(ObjectModel, HistorySurvivesFreedAndUndoneTargets) {
    History.SetEnable(true);
    TProbe& freed = Add();
    freed.SetWidth(2);
    freed.Free();
    History.Undo();
    History.Redo();

    // Recording this change aborts the note that created the very object being changed.
    const TLvxWeak undone = &Add();
    History.Undo();
    undone->SetWidth(4);
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->Width(), 4);
}

TEST(Plane, FitsAndScales) {
    EXPECT_EQ(FitSize({100, 100}, {200, 100}, TFitMode::Contain), (TFloatPoint{100, 50}));
    EXPECT_EQ(FitSize({100, 100}, {200, 100}, TFitMode::Cover), (TFloatPoint{200, 100}));
    EXPECT_EQ(FitSize({100, 100}, {50, 200}, TFitMode::Contain), (TFloatPoint{25, 100}));
    EXPECT_EQ(FitSize({100, 100}, {0, 100}, TFitMode::Cover), (TFloatPoint{100, 100}));
    EXPECT_EQ(ScaleFactor({100, 50}, {200, 200}, TScaleMode::Smaller), (TFloatPoint{0.25, 0.25}));
    EXPECT_EQ(ScaleFactor({100, 50}, {200, 200}, TScaleMode::Larger), (TFloatPoint{0.5, 0.5}));
}

TEST(Plane, AnglesAndContainment) {
    EXPECT_EQ(AngleBetween({1, 0}, {}, {0, 1}), 270);
    EXPECT_EQ(AngleBetween({1, 0}, {}, {0, -1}), 90);
    EXPECT_EQ(AngleBetween({1, 0}, {}, {1, 0}), 0);
    for (const auto& [angle, normal] : {std::pair{-30.0f, 330.0f}, {720, 0}, {-1e-9f, 0}, {INFINITY, 0}, {NAN, 0}})
        EXPECT_EQ(NormalizeAngle(angle), normal) << angle;
    EXPECT_LT(NormalizeAngle(3e38f), 360);

    const auto inSquare = [](TFloatPoint point) { return PointInQuad({0, 0}, {10, 0}, {10, 10}, {0, 10}, point); };
    EXPECT_TRUE(inSquare({5, 2}) && inSquare({2, 5}));
    EXPECT_FALSE(inSquare({5, 5}) || inSquare({10, 5}) || inSquare({12, 5}));
}

}  // namespace
}  // namespace vidomir
