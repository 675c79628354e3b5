#pragma once

#include <expected>
#include <stdexcept>
#include <string>
#include <utility>

namespace vesk::rhi {

// Creation results that cannot fail in a working program (a uniform buffer, a render target) end it
// with their error text: the exception reaches main, which logs it as one critical line and exits 1.
template <typename T> T unwrapOrThrow(std::expected<T, std::string> result) {
    if (!result) {
        throw std::runtime_error(result.error());
    }
    return std::move(*result);
}

} // namespace vesk::rhi
