// The undo history: notes of keyed old and new values, which the objects read back themselves.
#pragma once

#include <QVariant>
#include <deque>
#include <functional>
#include <vector>

#include "graphics/model/components.h"
#include "graphics/model/object.h"

namespace vidomir {

// Apply: the note can no longer be undone. Abort: it can no longer be redone.
enum class TLvxHistoryAction { fha_Undo, fha_Redo, fha_Apply, fha_Abort };

constexpr bool RestoresValues(TLvxHistoryAction action) {
    return action == TLvxHistoryAction::fha_Undo || action == TLvxHistoryAction::fha_Redo;
}

// One undo step.
class TLvxHistoryNote {
public:
    explicit TLvxHistoryNote(TLvxHistory& history) : mHistory(history) {}

    // The objects that took part and still exist, in the order in which they joined.
    std::vector<TLvxObject*> TargetList() const;
    // The keys, in the order of their first recording.
    QStringList NameValue() const;

    // A key keeps its first old value, unless `replace`, and its last new value.
    void SetValue(const QString& name, const QVariant& newValue, const QVariant& oldValue, bool replace = false);
    bool GetValue(const QString& name) const { return Find(name) != nullptr; }
    bool GetValue(const QString& name, QVariant& undoValue, QVariant& redoValue) const;
    // Throws for an action that restores no values.
    bool GetValue(const QString& name, TLvxHistoryAction action, QVariant& value) const;

    // The same under the key "<unique name>.<name>". A point or a rectangle is a marker and its components.
    template <typename T>
    void SetValue(const TLvxObject& object, const QString& name, const T& newValue, const T& oldValue,
                  bool replace = false);
    bool GetValue(const TLvxObject& object, const QString& name) const { return GetValue(Key(object, name)); }
    // Leaves `value` alone when the key is missing.
    template <typename T>
    bool GetValue(const TLvxObject& object, const QString& name, TLvxHistoryAction action, T& value) const;

    void Execute(TLvxHistoryAction action);

private:
    friend class TLvxHistory;

    struct TEntry {
        QString Name;
        QVariant UndoValue;
        QVariant RedoValue;
    };

    static QString Key(const TLvxObject& object, const QString& name) { return object.UniqueName() + '.' + name; }
    const TEntry* Find(const QString& name) const;

    TLvxHistory& mHistory;
    std::vector<TLvxWeak<>> mTargetList;
    std::vector<TEntry> mEntries;
};

using TLvxHistoryActionEvent = std::function<void(TLvxHistoryAction)>;

class TLvxHistory {
public:
    bool Enable() const { return mEnable; }
    void SetEnable(bool value) { mEnable = value; }
    // The number of notes that are done; the rest can be redone.
    int Current() const { return mCurrent; }
    void SetCurrent(int value);
    int Depth() const { return mDepth; }
    void SetDepth(int value);
    const std::deque<std::unique_ptr<TLvxHistoryNote>>& Notes() const { return mList; }
    // The note being recorded, or null.
    TLvxHistoryNote* ActiveNote() const { return mActiveNote.get(); }

    // Changes nest, and the outermost makes one note. False while the history is off.
    bool BeginChange(TLvxObject* target);
    void EndChange();
    // Undoes and drops the open note.
    void AbortChange();

    bool UndoEnable() const { return mCurrent != 0; }
    bool RedoEnable() const { return mCurrent != Count(); }
    void Undo();
    void Redo();

    void Add(std::unique_ptr<TLvxHistoryNote> note);
    void Remove(const TLvxHistoryNote& note);
    // Drops the notes without executing them.
    void Clear();

    // Whether a kept or open note has the object, or something under it, for a target.
    bool Involves(const TLvxObject& object) const;

    // After Undo and Redo.
    TLvxHistoryActionEvent OnAction;

private:
    friend class TLvxHistoryChange;

    void CloseChange();
    int Count() const { return static_cast<int>(mList.size()); }
    void TrimRedo();
    void TrimDepth();

    bool mEnable = false;
    int mCurrent = 0;
    int mDepth = 100;
    std::deque<std::unique_ptr<TLvxHistoryNote>> mList;
    int mActiveRef = 0;
    std::unique_ptr<TLvxHistoryNote> mActiveNote;
};

// Makes one undo step of everything in its scope. Does nothing when the object's history is missing or off.
class TLvxHistoryChange {
public:
    explicit TLvxHistoryChange(TLvxObject& target);
    ~TLvxHistoryChange();
    TLvxHistoryChange(const TLvxHistoryChange&) = delete;
    TLvxHistoryChange& operator=(const TLvxHistoryChange&) = delete;

    template <typename T>
    void Record(const QString& name, const T& newValue, const T& oldValue) const {
        if (mHistory && mHistory->ActiveNote())
            mHistory->ActiveNote()->SetValue(mTarget, name, newValue, oldValue);
    }

private:
    TLvxObject& mTarget;
    TLvxHistory* mHistory = nullptr;
};

// Holds a history, if there is one, switched off for its scope.
class TLvxHistoryPause {
public:
    explicit TLvxHistoryPause(TLvxHistory* history);
    ~TLvxHistoryPause();
    TLvxHistoryPause(const TLvxHistoryPause&) = delete;
    TLvxHistoryPause& operator=(const TLvxHistoryPause&) = delete;

private:
    TLvxHistory* mPaused;
};

template <typename T>
void TLvxHistoryNote::SetValue(const TLvxObject& object, const QString& name, const T& newValue, const T& oldValue,
                               bool replace) {
    if constexpr (Compound<T>) {
        SetValue(Key(object, name), 0, 0, replace);
        const auto newParts = Components(newValue);
        const auto oldParts = Components(oldValue);
        for (size_t i = 0; i < newParts.size(); ++i)
            SetValue(object, name + newParts[i].Suffix, newParts[i].Value, oldParts[i].Value);
    } else {
        SetValue(Key(object, name), QVariant::fromValue(newValue), QVariant::fromValue(oldValue), replace);
    }
}

template <typename T>
bool TLvxHistoryNote::GetValue(const TLvxObject& object, const QString& name, TLvxHistoryAction action,
                               T& value) const {
    QVariant found;
    if (!GetValue(Key(object, name), action, found))
        return false;
    if constexpr (Compound<T>)
        value = MapComponents(value, [&](auto part) {
            GetValue(object, name + part.Suffix, action, part.Value);
            return part.Value;
        });
    else
        value = found.value<T>();
    return true;
}

}  // namespace vidomir
