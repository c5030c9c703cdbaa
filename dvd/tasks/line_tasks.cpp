#include "dvd/tasks/line_tasks.h"

#include "common/store/project_file.h"

namespace vidomir {
namespace {

QString TaskElementName(qint64 index) {
    return "Task" + QString::number(index);
}

// By index. The count may be anything, so it only filters the elements that are there.
std::map<qint64, const TElementDocXML*> TaskElements(const TElementDocXML& root, qint64 count) {
    std::map<qint64, const TElementDocXML*> elements;
    for (const auto& element : root.Elements()) {
        const qint64 index = element->Name().mid(4).toLongLong();
        if (index >= 0 && index < count && element->Name() == TaskElementName(index))
            elements.emplace(index, element.get());
    }
    return elements;
}

}  // namespace

const TTask* TLineTasks::GetTask(int index) const {
    return index >= 0 && index < std::ssize(FTasks) ? &FTasks[index] : nullptr;
}

const TTask* TLineTasks::GetTaskAtTime(qint64 timeUs) const {
    if (FTasks.empty())
        return nullptr;
    const size_t index = std::ranges::upper_bound(FTimePositions, timeUs) - FTimePositions.begin();
    return &FTasks[std::min(index, FTasks.size() - 1)];
}

void TLineTasks::AddTask(TTask task) {
    AddTimePosition(task);
    FTasks.push_back(std::move(task));
}

void TLineTasks::DelTask(int index) {
    if (!GetTask(index))
        return;
    FTasks.erase(FTasks.begin() + index);
    FTimePositions.clear();
    for (const TTask& task : FTasks)
        AddTimePosition(task);
}

void TLineTasks::Clear() {
    FTasks.clear();
    FTimePositions.clear();
}

void TLineTasks::AddTimePosition(const TTask& task) {
    const qint64 start = FTimePositions.empty() ? 0 : FTimePositions.back();
    FTimePositions.push_back(start +
                             std::clamp<qint64>(task.GetDuration(), 0, std::numeric_limits<qint64>::max() - start));
}

QString TLineTasks::SaveToString() const {
    TProjectFile xml;
    TElementDocXML* root = xml.AddElementXML("LineTasks", nullptr);
    xml.WriteInteger(root, "Count", std::ssize(FTasks));
    xml.WriteInteger(root, "JoinMode", static_cast<int>(FJoinMode));
    for (qint64 index = 0; index < std::ssize(FTasks); ++index)
        FTasks[index].SaveToXML(xml, xml.AddElementXML(TaskElementName(index), root));
    return xml.XML().AsString();
}

void TLineTasks::LoadFromString(const QString& text) {
    Clear();
    TProjectFile xml;
    if (!xml.XML().LoadFromString(text) || !xml.GetRoot())
        return;

    const qint64 mode = xml.ReadInteger(nullptr, "JoinMode", -1);
    if (mode >= 0 && mode <= static_cast<int>(TJoinMode::jmTwoPass))
        FJoinMode = static_cast<TJoinMode>(mode);
    for (const auto& [index, element] : TaskElements(*xml.GetRoot(), xml.ReadInteger(nullptr, "Count", 0))) {
        TTask task;
        task.LoadFromXML(xml, element, FJoinMode);
        AddTask(std::move(task));
    }
}

}  // namespace vidomir
