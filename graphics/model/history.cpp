#include "graphics/model/history.h"

#include <list>

#include "graphics/model/object_ex.h"
#include "platform/system/errors.h"

namespace vidomir {

using enum TLvxHistoryAction;

std::vector<TLvxObject*> TLvxHistoryNote::TargetList() const {
    std::vector<TLvxObject*> targets;
    for (const TLvxWeak<>& target : mTargetList) {
        if (target)
            targets.push_back(target.Get());
    }
    return targets;
}

QStringList TLvxHistoryNote::NameValue() const {
    QStringList names;
    for (const TEntry& entry : mEntries)
        names << entry.Name;
    return names;
}

const TLvxHistoryNote::TEntry* TLvxHistoryNote::Find(const QString& name) const {
    const auto found = std::ranges::find(mEntries, name, &TEntry::Name);
    return found == mEntries.end() ? nullptr : &*found;
}

void TLvxHistoryNote::SetValue(const QString& name, const QVariant& newValue, const QVariant& oldValue, bool replace) {
    const auto found = std::ranges::find(mEntries, name, &TEntry::Name);
    if (found == mEntries.end())
        mEntries.push_back({name, oldValue, newValue});
    else
        *found = {name, replace ? oldValue : found->UndoValue, newValue};
}

bool TLvxHistoryNote::GetValue(const QString& name, QVariant& undoValue, QVariant& redoValue) const {
    const TEntry* entry = Find(name);
    undoValue = entry ? entry->UndoValue : 0;
    redoValue = entry ? entry->RedoValue : 0;
    return entry != nullptr;
}

bool TLvxHistoryNote::GetValue(const QString& name, TLvxHistoryAction action, QVariant& value) const {
    if (!RestoresValues(action))
        Fail("ERROR: HistoryNote.GetValue");
    QVariant other;
    return action == fha_Undo ? GetValue(name, value, other) : GetValue(name, other, value);
}

void TLvxHistoryNote::Execute(TLvxHistoryAction action) {
    const TLvxHistoryPause pause(&mHistory);
    // No target is redrawn before all have their values: a text would be fitted to a size that its layer is about
    // to lose. The other two actions change no value, and may destroy their objects.
    std::list<TLvxBatch> batches;
    for (const TLvxWeak<>& target : mTargetList) {
        if (auto* object = dynamic_cast<TLvxObject3*>(target.Get()); object && RestoresValues(action))
            batches.emplace_front(*object, kUpdateContent);
    }
    for (auto target = mTargetList.rbegin(); target != mTargetList.rend(); ++target) {
        if (auto* object = dynamic_cast<TLvxObject3*>(target->Get()))
            object->HistoryAction(action, *this);
    }
}

void TLvxHistory::SetCurrent(int value) {
    if (value == mCurrent)
        return;
    mCurrent = std::clamp(value, 0, Count());
    TrimRedo();
}

void TLvxHistory::SetDepth(int value) {
    if (value == mDepth)
        return;
    mDepth = std::max(value, 0);
    TrimDepth();
}

bool TLvxHistory::BeginChange(TLvxObject* target) {
    if (!mEnable)
        return false;
    if (!mActiveNote)
        mActiveNote = std::make_unique<TLvxHistoryNote>(*this);
    ++mActiveRef;
    auto& targets = mActiveNote->mTargetList;
    if (target && std::ranges::find(targets, target, &TLvxWeak<>::Get) == targets.end())
        targets.emplace_back(target);
    return true;
}

void TLvxHistory::EndChange() {
    if (mEnable)
        CloseChange();
}

void TLvxHistory::CloseChange() {
    if (!mActiveNote || --mActiveRef > 0)
        return;
    if (auto note = std::move(mActiveNote); !note->mEntries.empty())
        Add(std::move(note));
}

void TLvxHistory::AbortChange() {
    if (!mEnable)
        return;
    mActiveRef = 0;
    if (const auto note = std::move(mActiveNote))
        note->Execute(fha_Undo);
}

void TLvxHistory::Undo() {
    if (!UndoEnable())
        return;
    mList[--mCurrent]->Execute(fha_Undo);
    if (OnAction)
        OnAction(fha_Undo);
}

void TLvxHistory::Redo() {
    if (!RedoEnable())
        return;
    mList[mCurrent++]->Execute(fha_Redo);
    if (OnAction)
        OnAction(fha_Redo);
}

void TLvxHistory::Add(std::unique_ptr<TLvxHistoryNote> note) {
    // In place before the trimming, so that the objects it names are not destroyed under it.
    mList.insert(mList.begin() + mCurrent++, std::move(note));
    TrimRedo();
    TrimDepth();
}

void TLvxHistory::Remove(const TLvxHistoryNote& note) {
    std::erase_if(mList, [&](const auto& kept) { return kept.get() == &note; });
    mCurrent = Count();
}

void TLvxHistory::Clear() {
    mList.clear();
    mCurrent = 0;
}

bool TLvxHistory::Involves(const TLvxObject& object) const {
    const auto isUnder = [&](const TLvxObject* target) {
        while (target && target != &object)
            target = target->Owner();
        return target != nullptr;
    };
    const auto involves = [&](const auto& note) { return note && std::ranges::any_of(note->TargetList(), isUnder); };
    return involves(mActiveNote) || std::ranges::any_of(mList, involves);
}

void TLvxHistory::TrimRedo() {
    while (Count() > mCurrent) {
        const auto note = std::move(mList.back());
        mList.pop_back();
        note->Execute(fha_Abort);
    }
}

void TLvxHistory::TrimDepth() {
    // What is undone must not be made final.
    if (Count() > mDepth)
        TrimRedo();
    while (Count() > mDepth) {
        const auto note = std::move(mList.front());
        mList.pop_front();
        --mCurrent;
        note->Execute(fha_Apply);
    }
}

TLvxHistoryChange::TLvxHistoryChange(TLvxObject& target) : mTarget(target) {
    if (TLvxHistory* history = target.History(); history && history->BeginChange(&target))
        mHistory = history;
}

TLvxHistoryChange::~TLvxHistoryChange() {
    if (mHistory)
        mHistory->CloseChange();
}

TLvxHistoryPause::TLvxHistoryPause(TLvxHistory* history) : mPaused(history && history->Enable() ? history : nullptr) {
    if (mPaused)
        mPaused->SetEnable(false);
}

TLvxHistoryPause::~TLvxHistoryPause() {
    if (mPaused)
        mPaused->SetEnable(true);
}

}  // namespace vidomir
