#pragma once
// How a fallible platform call reports: the value it gives, or a Failure saying what could not be
// done, on which file and why, in GBK for the message box that shows it. [[nodiscard]] on the type
// itself, so that no caller drops a result unseen.
#include <concepts>
#include <filesystem>
#include <optional>
#include <utility>
#include <variant>

#include "platform/text.h"

namespace platform {

struct Failure {
    Gbk what;                    // what could not be done, with its colon: "无法写入文件："
    std::filesystem::path file;  // the file it concerns
    Gbk why;                     // "磁盘空间不足"; empty when `what` says it all

    // "what FILE（why）", or "what FILE" without a why.
    Gbk text() const;
    // text() and that the file was left as it was.
    Gbk untouchedText() const;
};

template <class T = void>
class [[nodiscard]] Result {
public:
    template <class U>
    requires std::convertible_to<U, T> &&
        (!std::same_as<std::remove_cvref_t<U>, Failure>)Result(U&& value)
        : m_value(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Failure failure) : m_value(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& operator*() { return std::get<0>(m_value); }
    const T& operator*() const { return std::get<0>(m_value); }
    T* operator->() { return &std::get<0>(m_value); }
    const T* operator->() const { return &std::get<0>(m_value); }
    const Failure& failure() const { return std::get<1>(m_value); }
    // The value, or `other` for a caller to whom a failure means none.
    T valueOr(T other) && { return ok() ? std::get<0>(std::move(m_value)) : std::move(other); }

private:
    std::variant<T, Failure> m_value;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const { return *m_failure; }

private:
    std::optional<Failure> m_failure;
};

}  // namespace platform
