// A property: its setter, change slot, history key, XML attribute and copying, declared in one line.
//
//     class TLvxStrokePolygon : public TLvxFill {
//         LVX_CLASS(TLvxStrokePolygon, TLvxFill);
//
//     public:
//         LVX_PROPERTY(float, Width, .Default = 1, .Range = {1, 10000}, .Scaling = TLvxScaling::RangeInDesign);
//         LVX_PROPERTY(TLvxStrokeStyle, Style, .Last = TLvxStrokeStyle::ss_Dash);
//
// That gives Width(), SetWidth(), the virtual ChangeWidth() and the field mWidth. TLvxObject4 copies, stores,
// reads and restores every declared property, so a class overrides AssignProp, SaveNoteProp, LoadNoteProp and
// HistoryAction only for what else it has to do. Those four write the fields without calling the change slots.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "graphics/model/history.h"
#include "graphics/storage/xml.h"

namespace vidomir {

class TLvxObject4;

// A geometric property is kept in stored units and shown in design values. Its range is in one or the other.
enum class TLvxScaling { None, RangeInStored, RangeInDesign };

struct TLvxRange {
    double Min = std::numeric_limits<double>::lowest();
    double Max = std::numeric_limits<double>::max();
};

template <typename T>
struct TLvxRules {
    // The value of a new object.
    T Default{};
    // What a missing attribute reads as, where that is not Default.
    std::optional<T> StoredDefault{};
    // Bounds a number, or each number of a point or a rectangle, in the setter and on reading.
    TLvxRange Range{};
    // Makes the range depend on the object's state.
    TLvxRange (*RangeFor)(const TLvxObject& object, TLvxRange range) = nullptr;
    // The last value of an enumeration; a stored ordinal beyond it reads as the default.
    std::optional<T> Last{};
    // Any other bound, applied after Range.
    T (*Normalize)(T) = nullptr;
    TLvxScaling Scaling = TLvxScaling::None;
    // The level that the change slot ends its batch with.
    int Level = 2;
    // The attribute's name, where that is not the property's.
    const char* Attribute = nullptr;
    bool Stored = true;
    bool Recorded = true;
    bool Assigned = true;
};

// What TLvxObject4 sees of its properties.
class TLvxPropertyBase {
public:
    TLvxPropertyBase(const TLvxPropertyBase&) = delete;
    TLvxPropertyBase& operator=(const TLvxPropertyBase&) = delete;

    const TLvxClass& DeclaredBy() const { return mDeclaredBy; }

    // `from` is the same property of another object.
    virtual void Assign(const TLvxPropertyBase& from) = 0;
    virtual void Restore(TLvxHistoryAction action, const TLvxHistoryNote& note) = 0;
    virtual void Load(const TLvxXmlNote& note) = 0;
    virtual void Save(TLvxXmlNote& note) const = 0;

protected:
    TLvxPropertyBase(TLvxObject4& object, const TLvxClass& declaredBy, const char* name);
    virtual ~TLvxPropertyBase() = default;

    TLvxObject& Object() const;
    const char* Name() const { return mName; }
    float DesignScale() const;
    // Runs `store` inside one batch of the object.
    void InBatch(int level, const std::function<void()>& store);

private:
    TLvxObject4& mObject;
    const TLvxClass& mDeclaredBy;
    const char* mName;
};

template <typename T>
class TLvxProperty final : public TLvxPropertyBase {
public:
    TLvxProperty(TLvxObject4& object, const TLvxClass& declaredBy, const char* name, const TLvxRules<T>& rules)
        : TLvxPropertyBase(object, declaredBy, name), mRules(rules), mValue(rules.Default) {}

    // The field itself, in stored units. Writing it bounds nothing, records nothing and tells nobody.
    const T& operator*() const { return mValue; }
    T& operator*() { return mValue; }
    const T* operator->() const { return &mValue; }
    T* operator->() { return &mValue; }

    // What the getter shows.
    T Shown() const {
        if (mRules.Scaling == TLvxScaling::None)
            return mValue;
        return MapNumbers(mValue, [scale = DesignScale()](double number) { return number * scale; });
    }

    // What the setter stores for a shown value.
    T Admit(const T& shown) const {
        if (mRules.Scaling == TLvxScaling::None)
            return Bounded(shown);
        const auto toStored = [scale = DesignScale()](double number) { return number / scale; };
        return mRules.Scaling == TLvxScaling::RangeInDesign ? MapNumbers(Bounded(shown), toStored)
                                                            : Bounded(MapNumbers(shown, toStored));
    }

    // The work of a change slot: inside one batch, records the key and stores the value.
    void Change(const T& value, const T& oldValue) { Change(value, oldValue, mRules.Level); }
    void Change(const T& value, const T& oldValue, int level) {
        InBatch(level, [&] {
            if (mRules.Recorded)
                TLvxHistoryChange(Object()).Record(Name(), value, oldValue);
            mValue = value;
        });
    }

    void Assign(const TLvxPropertyBase& from) override {
        if (mRules.Assigned)
            mValue = static_cast<const TLvxProperty&>(from).mValue;
    }

    void Restore(TLvxHistoryAction action, const TLvxHistoryNote& note) override {
        note.GetValue(Object(), Name(), action, mValue);
    }

    // A type that no attribute can hold, such as a list, is stored by its class.
    void Load(const TLvxXmlNote& note) override {
        if constexpr (AttributeType<T>) {
            if (mRules.Stored)
                mValue = Bounded(note.GetProperty(Attribute(), StoredDefault()));
        }
    }

    void Save(TLvxXmlNote& note) const override {
        if constexpr (AttributeType<T>) {
            if (mRules.Stored)
                note.SetProperty(Attribute(), mValue, StoredDefault());
        }
    }

private:
    static T MapNumbers(const T& value, [[maybe_unused]] auto map) {
        if constexpr (Compound<T>)
            return MapComponents(value, [&](auto part) { return static_cast<decltype(part.Value)>(map(part.Value)); });
        else if constexpr (std::same_as<T, float> || std::same_as<T, int>)
            return static_cast<T>(map(value));
        else
            return value;
    }

    T Bounded(const T& value) const {
        if constexpr (std::is_enum_v<T>) {
            if (value < T{} || value > mRules.Last.value_or(value))
                return StoredDefault();
        }
        const TLvxRange range = mRules.RangeFor ? mRules.RangeFor(Object(), mRules.Range) : mRules.Range;
        const T inRange = MapNumbers(value, [range](double number) {
            return std::clamp(std::isnan(number) ? 0 : number, range.Min, range.Max);
        });
        return mRules.Normalize ? mRules.Normalize(inRange) : inRange;
    }

    const char* Attribute() const { return mRules.Attribute ? mRules.Attribute : Name(); }
    T StoredDefault() const { return mRules.StoredDefault.value_or(mRules.Default); }

    const TLvxRules<T>& mRules;
    T mValue;
};

// The arguments after the name are fields of TLvxRules, in its order. Leaves the access public.
#define LVX_PROPERTY(Type, Name, ...) \
    LVX_PROPERTY_WITH_SLOT(           \
        Type, Name, { m##Name.Change(value, oldValue); }, __VA_ARGS__)
// The same for a class that defines the change slot itself.
#define LVX_PROPERTY_OWN_SLOT(Type, Name, ...) LVX_PROPERTY_WITH_SLOT(Type, Name, ;, __VA_ARGS__)

#define LVX_PROPERTY_WITH_SLOT(Type, Name, SlotBody, ...)                                \
public:                                                                                  \
    Type Name() const {                                                                  \
        return m##Name.Shown();                                                          \
    }                                                                                    \
    void Set##Name(const Type& value) {                                                  \
        if (const Type admitted = m##Name.Admit(value), old = *m##Name; admitted != old) \
            Change##Name(admitted, old);                                                 \
    }                                                                                    \
                                                                                         \
protected:                                                                               \
    static const TLvxRules<Type>& Name##Rules() {                                        \
        static const TLvxRules<Type> rules{__VA_ARGS__};                                 \
        return rules;                                                                    \
    }                                                                                    \
    TLvxProperty<Type> m##Name{*this, StaticClass(), #Name, Name##Rules()};              \
    virtual void Change##Name(const Type& value, const Type& oldValue) SlotBody          \
                                                                                         \
        public : static_assert(true)

}  // namespace vidomir
