#include "dvd/tasks/encode_manager.h"

#include "tests/support/support.h"

namespace vidomir::test {
namespace {

using enum TProgressState;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct TReport {
    int Link;
    TProgressState State;
    double Percent;

    bool operator==(const TReport&) const = default;
};

class EncodeManager : public testing::Test {
protected:
    EncodeManager() {
        QObject::connect(&Manager, &TEncodeManager::OnProgress, [this](int link, const TTaskInfo& info) {
            Reports.push_back({link, info.State, info.TaskProgress});
        });
        QObject::connect(&Manager, &TEncodeManager::OnError, [this](const QString& text) { Errors += text; });
    }

    // Links count from 1. With the default sound streams a task needs two passes to be joined.
    void Queue(const QByteArrayList& contents, const QString& output = {}) {
        for (const QByteArray& content : contents) {
            auto task = std::make_unique<TTask>();
            task->LinkObject = Manager.CountTasks() + 1;
            const QString number = QString::number(task->LinkObject);
            task->InputFileName = PutFile(Inputs + number, content);
            task->OutputFileName = Outputs + (output.isEmpty() ? number + ".avi" : output);
            Manager.AddTask(std::move(task));
        }
    }

    bool Heard(const TReport& report) {
        return WaitUntil([&] { return std::ranges::count(Reports, report) > 0; });
    }

    QString Inputs = NewFolder();
    QString Outputs = NewFolder();
    std::vector<TReport> Reports;
    QStringList Errors;
    TEncodeManager Manager{ProgramPath() + "encoder_stand_in"};
};

TEST_F(EncodeManager, TwoPassQueueEncodesPartsAndJoinsThem) {
    Queue({"a", "b", "c"}, "film.avi");
    Manager.Start(true);
    ASSERT_TRUE(Heard({0, psFinishAll, 100}));

    EXPECT_THAT(FolderEntries(Outputs), ElementsAre("Part1.avi", "Part2.avi", "Part3.avi", "film.avi"));
    EXPECT_EQ(FileContent(Outputs + "film.avi"), "[[a][b][c]]");
    for (const int link : {1, 2, 3}) {
        EXPECT_THAT(Reports, testing::IsSupersetOf<TReport>(
                                 {{link, psWait, 0}, {link, psProgress, 20.25}, {link, psProgress, 50}}));
    }
    EXPECT_THAT(std::span(Reports).last(3),
                ElementsAre(TReport{1, psProgress, 70.25}, TReport{1, psFinish, 100}, TReport{0, psFinishAll, 100}));
}

TEST_F(EncodeManager, PlainTasksAreJoinedInOnePassAtTheFirstOnesSize) {
    Queue({"a", "b"}, "film.avi");
    for (const int index : {0, 1}) {
        Manager.GetTask(index)->AudioParams = {.FirstAudioStream = 1, .DefaultAudioStream = 1};
        Manager.GetTask(index)->OO.FrameSize = index == 0 ? "640x480" : "320x240";
    }
    Manager.Start(true);
    ASSERT_TRUE(Heard({0, psFinishAll, 100}));

    EXPECT_THAT(FolderEntries(Outputs), ElementsAre("film.avi"));
    EXPECT_EQ(FileContent(Outputs + "film.avi"), "[ab]");
    EXPECT_EQ(Manager.GetTask(1)->OO.FrameSize, "640x480");
}

TEST_F(EncodeManager, TwoSlotsPauseAndStopTheirOwnTasks) {
    Queue({"hang", "hang", "c"});
    Manager.Start(false);
    ASSERT_TRUE(Heard({1, psProgress, 40.5}) && Heard({2, psProgress, 40.5}));
    EXPECT_EQ(Manager.FindWaitTask(), 2);

    Manager.Pause(2);
    ASSERT_TRUE(Heard({2, psPause, 40}));
    EXPECT_FALSE(Manager.IsAllPaused());
    Manager.PauseAll();
    ASSERT_TRUE(Heard({1, psPause, 40}));
    EXPECT_TRUE(Manager.IsAllPaused());
    Manager.PauseAll();
    ASSERT_TRUE(Heard({1, psProgress, 40}) && Heard({2, psProgress, 40}));

    Manager.Stop(1);
    ASSERT_TRUE(Heard({3, psFinish, 100}));
    EXPECT_EQ(Reports.back().Link, 3) << "the queue ended while a slot was at work";
    Manager.Stop(2);
    EXPECT_TRUE(Heard({0, psFinishAll, 100}));
}

TEST_F(EncodeManager, StopAllDeletesItsOwnPartFilesWhateverTheEncoderReports) {
    Queue({"a", "hang", "hang", "d"}, "film.avi");
    PutFile(Outputs + "Part4.avi", "never handed to an encoder");
    Manager.Start(true);
    ASSERT_TRUE(Heard({2, psProgress, 20.25}) && Heard({3, psProgress, 20.25}));
    Manager.StopAll();
    ASSERT_TRUE(Heard({0, psStopAll, 100}));

    EXPECT_THAT(FolderEntries(Outputs), ElementsAre("Part4.avi"));
    EXPECT_THAT(FolderEntries(Inputs), ElementsAre("1", "2", "3", "4"));
}

TEST_F(EncodeManager, DeadEncoderEndsItsTaskAndTheQueueGoesOn) {
    Queue({"die", "die", "c"});
    Manager.Start(false);
    ASSERT_TRUE(Heard({0, psFinishAll, 100}));

    EXPECT_EQ(Errors.size(), 2);
    EXPECT_EQ(Manager.GetTask(0)->State, psStop);
    EXPECT_EQ(FileContent(Outputs + "3.avi"), "[c]");
}

TEST_F(EncodeManager, NothingIsJoinedAfterAnEncoderDied) {
    Queue({"a", "die"}, "film.avi");
    Manager.Start(true);
    ASSERT_TRUE(Heard({0, psStopAll, 100}));
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_THAT(FolderEntries(Outputs), testing::IsEmpty());
}

TEST_F(EncodeManager, DropsMalformedMessagesAndThoseOfStrangers) {
    std::vector<QSize> previews;
    QObject::connect(&Manager, &TEncodeManager::OnPreview,
                     [&](int, const TBitmap32& frame) { previews.push_back(frame.Size()); });
    Queue({"babble"});
    Manager.Start(false);
    ASSERT_TRUE(Heard({0, psFinishAll, 100}));
    EXPECT_THAT(previews, ElementsAre(QSize(8, 3)));
    EXPECT_THAT(Reports, ElementsAre(TReport{1, psWait, 0}, TReport{1, psProgress, 40.5}, TReport{1, psFinish, 100},
                                     TReport{0, psFinishAll, 100}));

    // Messages keep their order, so by the end of a second run this one has been seen.
    ASSERT_EQ(Errors.size(), 1);
    ASSERT_TRUE(SendCopyData(Errors.takeFirst().toUInt(), TCopyData::FromText(3, "from a stranger")));
    Reports.clear();
    PutFile(Inputs + "1", "a");
    Manager.Start(false);
    ASSERT_TRUE(Heard({0, psFinishAll, 100}));
    EXPECT_THAT(Errors, testing::IsEmpty());
}

TEST(EncoderSlot, SaysWhyTheEncoderDoesNotStart) {
    EXPECT_THAT([] { TEncoder(NewFolder() + "Trantel.exe").Connect(); },
                ThrowsMessage<std::runtime_error>("Trantel not file..."));
    EXPECT_THAT([] { TEncoder("/bin/true").Connect(); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Trantel not starting... (")));
}

}  // namespace
}  // namespace vidomir::test
