#include "core/model/elements/ElementCopy.h"

#include <optional>
#include <type_traits>

#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"

namespace korvex {
namespace {

template <class T>
struct ClassTag {
    using Type = T;
};

// Calls with the tag of the class a type code names; the pointer tool names none.
template <class Call>
auto WithClassOf(ElementType type, Call call) {
    switch (type) {
    case kTypeSelect: return call(ClassTag<void>{});
    case kTypeLine: return call(ClassTag<DLine>{});
    case kTypeImage: return call(ClassTag<DImage>{});
    case kTypeSingleLineText: return call(ClassTag<DLabelSingleline>{});
    case kTypeMultiLineText: return call(ClassTag<DLabelMultiline>{});
    case kTypeEllipse: return call(ClassTag<DEllipse>{});
    case kTypeBox: return call(ClassTag<DBox>{});
    case kTypeTable: return call(ClassTag<DTable>{});
    case kTypeBarcode2D: return call(ClassTag<DBarcode2D>{});
    case kTypeBarcode: return call(ClassTag<DBarcode>{});
    case kTypeDiamond: return call(ClassTag<DDiamond>{});
    case kTypePath: return call(ClassTag<DPath>{});
    }
    return call(ClassTag<void>{});
}

std::unique_ptr<DElement> Copy(const DElement& source, std::optional<int32_t> newId) {
    return WithClassOf(ElementType(source.type), [&](auto tag) -> std::unique_ptr<DElement> {
        using T = typename decltype(tag)::Type;
        if constexpr (std::is_void_v<T>) {
            return nullptr;
        } else {
            const T* typed = dynamic_cast<const T*>(&source);
            if (typed == nullptr) return nullptr;
            if (newId) return std::make_unique<T>(*typed, *newId);
            return std::make_unique<T>(*typed);
        }
    });
}

} // namespace

std::unique_ptr<DElement> CopyElementKeepingId(const DElement& source) { return Copy(source, std::nullopt); }

std::unique_ptr<DElement> CopyElementWithId(const DElement& source, int32_t newId) { return Copy(source, newId); }

std::unique_ptr<DElement> NewDraggedElement(ElementType type, DPaper* paper, const POINT* a, const POINT* b) {
    if (KindOf(type).placement != Placement::kDrag) return nullptr;
    return WithClassOf(type, [&](auto tag) -> std::unique_ptr<DElement> {
        using T = typename decltype(tag)::Type;
        if constexpr (std::is_constructible_v<T, DPaper*, const POINT*, const POINT*>)
            return std::make_unique<T>(paper, a, b);
        else
            return nullptr;
    });
}

} // namespace korvex
