#pragma once

#include <optional>

#include "platform/base/AppError.h"

namespace forrax::test {

// The number of the AppError the call raises, 0 when it raises none.
template <typename F>
int errorNumber(F&& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// The kind of the AppError the call raises, None when it raises none.
template <typename F>
DbErrorKind errorKind(F&& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.kind();
    }
    return DbErrorKind::None;
}

// The AppError the call raises, none when it raises none.
template <typename F>
std::optional<AppError> errorRaised(F&& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace forrax::test
