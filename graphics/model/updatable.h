// Change batching: a burst of changes recomputes each object once and then travels up the owner chain.
#pragma once

#include <exception>

namespace vidomir {

class TLvxObject;

// What a finished batch has to redo.
constexpr int kUpdateNotify = 0;
constexpr int kUpdateGeometry = 1;
constexpr int kUpdateContent = 2;

// The batching of TLvxObject2 and TLvxObjectList2.
class TLvxUpdatable {
public:
    virtual ~TLvxUpdatable() = default;

    void BeginUpdate() { ++mUpdateCount; }
    // The outermost call runs Changing, Update and Changed. Throws when no batch is open.
    void EndUpdate(int level);

    int UpdateCount() const { return mUpdateCount; }
    // The highest level asked for since the last Changed.
    int UpdateLevel() const { return mUpdateLevel; }
    void SetUpdateLevel(int level) { mUpdateLevel = level; }

protected:
    virtual void Changing() {}
    virtual void Update() {}
    // Tells the owner and forgets the level, so an override calls it last.
    virtual void Changed();

    // For the Changed of a part: a level above 0 makes the owner rebuild its content.
    void RaiseOwnerLevel();

private:
    virtual TLvxObject& Self() = 0;
    void RunChange();

    bool mUpdating = false;
    int mUpdateCount = 0;
    int mUpdateLevel = 0;
};

// A batch that lasts as long as its scope.
class TLvxBatch {
public:
    TLvxBatch(TLvxUpdatable& object, int level) : mObject(object), mLevel(level) { mObject.BeginUpdate(); }
    ~TLvxBatch() noexcept(false);
    TLvxBatch(const TLvxBatch&) = delete;
    TLvxBatch& operator=(const TLvxBatch&) = delete;

private:
    TLvxUpdatable& mObject;
    int mLevel;
    int mExceptions = std::uncaught_exceptions();
};

}  // namespace vidomir
