// The root of the framework: an object with an owner, a unique name and a place in its owner's list.
#pragma once

#include <QString>
#include <memory>

namespace vidomir {

class TLvxHistory;
class TLvxObject;
class TLvxObjectList;

// Runs BeforeDestruct, Destruct and Detach while the object is still whole, then deletes it.
struct TLvxDeleter {
    void operator()(TLvxObject* object) const;
};
template <typename T = TLvxObject>
using TLvxPtr = std::unique_ptr<T, TLvxDeleter>;

// A framework class at run time, and the one factory of its objects.
struct TLvxClass {
    const char* Name;
    const TLvxClass* Parent;
    std::unique_ptr<TLvxObject> (*Allocate)();

    bool InheritsFrom(const TLvxClass& other) const;

    // Names the object, then runs Attach, Construct and AfterConstruct. The caller keeps it alive.
    TLvxPtr<> Create(TLvxObject* owner) const;
    // The same for an object that attaches itself to a list, which then keeps it alive.
    TLvxObject& CreateItem(TLvxObject& owner) const;
};

// Opens the declaration of every framework class.
#define LVX_CLASS(Self, Base)                                                                                  \
public:                                                                                                        \
    using Inherited = Base;                                                                                    \
    static const TLvxClass& StaticClass() {                                                                    \
        static const TLvxClass self{#Self, &Base::StaticClass(),                                               \
                                    []() -> std::unique_ptr<TLvxObject> { return std::make_unique<Self>(); }}; \
        return self;                                                                                           \
    }                                                                                                          \
    const TLvxClass& Class() const override {                                                                  \
        return StaticClass();                                                                                  \
    }                                                                                                          \
                                                                                                               \
private:                                                                                                       \
    static_assert(true)

// A root or a part: `mFill = Create<TLvxFill>(this)`.
template <typename T>
TLvxPtr<T> Create(TLvxObject* owner = nullptr) {
    return TLvxPtr<T>(static_cast<T*>(T::StaticClass().Create(owner).release()));
}

// An item of a list: `CreateItem<TLvxLayerText>(page)`.
template <typename T>
T& CreateItem(TLvxObject& owner) {
    return static_cast<T&>(T::StaticClass().CreateItem(owner));
}

// Objects are made only through Create and CreateItem; their C++ constructors do nothing but initialise fields.
class TLvxObject {
public:
    TLvxObject() = default;
    virtual ~TLvxObject() = default;
    TLvxObject(const TLvxObject&) = delete;
    TLvxObject& operator=(const TLvxObject&) = delete;

    static const TLvxClass& StaticClass();
    virtual const TLvxClass& Class() const { return StaticClass(); }
    QString ClassName() const { return QString::fromLatin1(Class().Name); }

    // Null when the object is of another class.
    template <typename T>
    T* As() {
        return dynamic_cast<T*>(this);
    }
    template <typename T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }

    const QString& UniqueName() const { return mUniqueName; }
    void SetUniqueName(const QString& name) { mUniqueName = name; }

    TLvxObject* Owner() const { return mOwner; }
    // For an Attach that passes the object on to a collection of its owner.
    void SetOwner(TLvxObject* owner) { mOwner = owner; }
    // Null when there is no owner or it is of another class.
    template <typename T>
    T* OwnerAs() const {
        return dynamic_cast<T*>(mOwner);
    }

    // The history that this object records into; null when it has none.
    virtual TLvxHistory* History() const { return nullptr; }
    // From the start of the destruction on.
    bool Destroying() const { return mDestroying; }
    // Destroys an item that its list keeps alive. Any other object belongs to whoever holds its pointer.
    void Free();

    // Copies the state of `from`. With a target, only the class levels that the target also has are copied.
    virtual void Assign(const TLvxObject& from, const TLvxObject* target = nullptr);

    // The place in the owner's list, back to front; -1 when the owner is no list.
    virtual int Index() const;
    virtual void SetIndex(int value);
    virtual bool Delete() const { return false; }
    virtual void SetDelete(bool value);

    // Whether an item that is not deleted lies in front of this one, or behind it.
    bool IsFront() const;
    bool IsBack() const;
    void ToFront();
    void ToBack();
    // To the place of the nearest item in front that is not deleted.
    void ToUp();
    // To the place of the rearmost item that is not deleted.
    void ToDown();

protected:
    virtual void Attach();
    virtual void Construct() {}
    virtual void AfterConstruct() {}
    virtual void BeforeDestruct() {}
    // Parts die with their pointers. Release here those that call back into this object as they go.
    virtual void Destruct() {}
    virtual void Detach();

    virtual void BeforeAssign(const TLvxObject& /*from*/, const TLvxObject* /*target*/) {}
    virtual void AssignProp(const TLvxObject& /*from*/, const TLvxObject* /*target*/) {}
    virtual void AfterAssign(const TLvxObject& /*from*/, const TLvxObject* /*target*/) {}
    // For AssignProp: `from` as a T, or null when the level of T is not to be copied.
    template <typename T>
    static const T* SourceAs(const TLvxObject& from, const TLvxObject* target) {
        return !target || target->As<T>() ? from.As<T>() : nullptr;
    }

    virtual void ChangeIndex(int value, int oldValue);
    virtual void ChangeDelete(bool /*value*/, bool /*oldValue*/) {}

private:
    friend struct TLvxClass;
    friend struct TLvxDeleter;
    template <typename T>
    friend class TLvxWeak;

    // The index of the first item in [begin, end) of the owner's list that is not deleted, or -1.
    int FirstLiveSibling(int begin, int end) const;

    QString mUniqueName;
    TLvxObject* mOwner = nullptr;
    bool mDestroying = false;
    const std::shared_ptr<char> mLifetime = std::make_shared<char>();
};

// A reference that turns null when its object is destroyed.
template <typename T = TLvxObject>
class TLvxWeak {
public:
    TLvxWeak() = default;
    TLvxWeak(T* object) : mObject(object) {
        if (object)
            mLifetime = static_cast<const TLvxObject*>(object)->mLifetime;
    }

    T* Get() const { return mLifetime.expired() ? nullptr : mObject; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* mObject = nullptr;
    std::weak_ptr<char> mLifetime;
};

}  // namespace vidomir
