// Building blocks of the fixed-size record layouts: strings of fixed capacity,
// reserved byte runs, and the little-endian codec that every record shares.
//
// Each record declares its fields once, in a member template `fields(v)` that
// hands every field with its documented byte offset to a visitor. Decoding,
// encoding and the compile-time layout check are all visitors over that one
// list, so the reader and the writer cannot drift apart.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace dravelin {

// A string[N] field: one length byte followed by N character bytes in code
// page 1250. Only the first `length` bytes are text; the rest are kept exactly
// as they were read. The text is raw bytes: comparisons are byte by byte and
// conversion to UTF-8 happens only at the edge (see cp1250.h).
template <std::size_t N> struct PStr {
    static_assert(N >= 1 && N <= 255, "a string field holds 1 to 255 characters");
    static constexpr std::size_t capacity = N;
    std::array<std::uint8_t, N + 1> raw{};

    // A length byte above the capacity in a damaged file is never trusted.
    constexpr std::size_t length() const { return std::min<std::size_t>(raw[0], N); }
    constexpr bool empty() const { return length() == 0; }
    std::string str() const {
        return std::string(reinterpret_cast<const char*>(raw.data() + 1), length());
    }
    // Stores a code page 1250 text cut to the capacity. Bytes after the new
    // text keep what they held, as they do for a stored value in the files.
    void set(std::string_view cp1250) {
        const std::size_t n = std::min(cp1250.size(), N);
        raw[0] = static_cast<std::uint8_t>(n);
        std::copy_n(reinterpret_cast<const std::uint8_t*>(cp1250.data()), n, raw.begin() + 1);
    }
    // Byte-wise text comparison; tails do not take part.
    bool sameText(std::string_view cp1250) const {
        return std::string_view(reinterpret_cast<const char*>(raw.data() + 1), length()) == cp1250;
    }
    std::uint8_t at(std::size_t i) const { return i < length() ? raw[i + 1] : 0; }
};

// Bytes without meaning: copied along with the record, zero in new records.
template <std::size_t N> struct Reserved { std::array<std::uint8_t, N> bytes{}; };

namespace detail {

template <class T> struct IsPStr : std::false_type {};
template <std::size_t N> struct IsPStr<PStr<N>> : std::true_type {};
template <class T> struct IsReserved : std::false_type {};
template <std::size_t N> struct IsReserved<Reserved<N>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

template <class T> constexpr std::size_t wireSize();

struct SizeVisitor {
    std::size_t total = 0;
    template <class T> constexpr void operator()(std::size_t, const T&) { total += wireSize<T>(); }
};

template <class T> constexpr std::size_t wireSize() {
    if constexpr (std::is_integral_v<T>) {
        return sizeof(T);
    } else if constexpr (IsPStr<T>::value) {
        return T::capacity + 1;
    } else if constexpr (IsReserved<T>::value) {
        return std::tuple_size_v<decltype(T::bytes)>;
    } else if constexpr (IsArray<T>::value) {
        return std::tuple_size_v<T> * wireSize<typename T::value_type>();
    } else {
        return T::kSize;
    }
}

// Checks that the declared offsets follow each other without gaps or overlaps
// and that they end exactly at the record size.
struct OffsetVisitor {
    std::size_t pos = 0;
    bool ok = true;
    template <class T> constexpr void operator()(std::size_t offset, const T&) {
        if (offset != pos)
            ok = false;
        pos += wireSize<T>();
    }
};

struct Decoder {
    const std::uint8_t* buf;
    template <class T> void operator()(std::size_t offset, T& v) const { get(buf + offset, v); }

    template <class T> static void get(const std::uint8_t* p, T& v) {
        if constexpr (std::is_integral_v<T>) {
            std::make_unsigned_t<T> u = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i)
                u = static_cast<std::make_unsigned_t<T>>(
                    u | static_cast<std::make_unsigned_t<T>>(p[i]) << (8 * i));
            v = static_cast<T>(u);
        } else if constexpr (IsPStr<T>::value) {
            // memcpy of a constant length compiles to a few moves; std::copy
            // called the library's memmove for every string field.
            std::memcpy(v.raw.data(), p, v.raw.size());
        } else if constexpr (IsReserved<T>::value) {
            std::memcpy(v.bytes.data(), p, v.bytes.size());
        } else if constexpr (IsArray<T>::value) {
            constexpr std::size_t step = wireSize<typename T::value_type>();
            for (std::size_t i = 0; i < v.size(); ++i)
                get(p + i * step, v[i]);
        } else {
            v.fields(Decoder{p});
        }
    }
};

struct Encoder {
    std::uint8_t* buf;
    template <class T> void operator()(std::size_t offset, const T& v) const {
        put(buf + offset, v);
    }

    template <class T> static void put(std::uint8_t* p, const T& v) {
        if constexpr (std::is_integral_v<T>) {
            auto u = static_cast<std::make_unsigned_t<T>>(v);
            for (std::size_t i = 0; i < sizeof(T); ++i)
                p[i] = static_cast<std::uint8_t>(u >> (8 * i));
        } else if constexpr (IsPStr<T>::value) {
            std::memcpy(p, v.raw.data(), v.raw.size());
        } else if constexpr (IsReserved<T>::value) {
            std::memcpy(p, v.bytes.data(), v.bytes.size());
        } else if constexpr (IsArray<T>::value) {
            constexpr std::size_t step = wireSize<typename T::value_type>();
            for (std::size_t i = 0; i < v.size(); ++i)
                put(p + i * step, v[i]);
        } else {
            const_cast<T&>(v).fields(Encoder{p});
        }
    }
};

} // namespace detail

// True when the record's declared fields tile exactly its documented size.
template <class R> constexpr bool layoutIsExact() {
    R r{};
    detail::OffsetVisitor v;
    r.fields(v);
    return v.ok && v.pos == R::kSize;
}

// The offset in the file of the field that `member` names.
template <class R, class T> std::size_t fieldOffset(T R::*member) {
    R r{};
    std::size_t at = R::kSize;
    r.fields([&](std::size_t offset, auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, T>)
            if (&field == &(r.*member))
                at = offset;
    });
    return at;
}

namespace detail {

// True when a field of type T is held in memory byte for byte as in the file:
// little-endian integers, strings and reserved bytes, and arrays of them.
template <class T> constexpr bool plainInMemory() {
    if constexpr (std::is_integral_v<T>) {
        return std::endian::native == std::endian::little;
    } else if constexpr (IsPStr<T>::value || IsReserved<T>::value) {
        return sizeof(T) == wireSize<T>();
    } else if constexpr (IsArray<T>::value) {
        return plainInMemory<typename T::value_type>() && sizeof(T) == wireSize<T>();
    } else {
        return false;
    }
}

// True when every field of R lies in memory at its offset in the file and
// they tile the record: decoding and encoding are then one copy of the
// record, which the match rules, reading and writing squads many times a
// day, would otherwise pay for field by field. Checked once per record type.
template <class R> bool sameLayoutInMemory() {
    static const bool same = [] {
        if constexpr (!std::is_trivially_copyable_v<R> || sizeof(R) != R::kSize) {
            return false;
        } else {
            R r{};
            const auto* base = reinterpret_cast<const unsigned char*>(&r);
            bool ok = true;
            std::size_t pos = 0;
            r.fields([&](std::size_t offset, auto& field) {
                using T = std::remove_cvref_t<decltype(field)>;
                ok = ok && plainInMemory<T>() && offset == pos &&
                     reinterpret_cast<const unsigned char*>(&field) - base ==
                         static_cast<std::ptrdiff_t>(offset);
                pos += wireSize<T>();
            });
            return ok && pos == R::kSize;
        }
    }();
    return same;
}

} // namespace detail

template <class R> void decodeRecord(const std::uint8_t* bytes, R& r) {
    if constexpr (std::is_trivially_copyable_v<R>) {
        if (detail::sameLayoutInMemory<R>()) {
            std::memcpy(static_cast<void*>(&r), bytes, R::kSize);
            return;
        }
    }
    r.fields(detail::Decoder{bytes});
}

template <class R> void encodeRecord(const R& r, std::uint8_t* bytes) {
    if constexpr (std::is_trivially_copyable_v<R>) {
        if (detail::sameLayoutInMemory<R>()) {
            std::memcpy(bytes, static_cast<const void*>(&r), R::kSize);
            return;
        }
    }
    const_cast<R&>(r).fields(detail::Encoder{bytes});
}

// The records' own memory as the bytes of their file, for writing them
// without encoding them into a buffer first: only when R is held in memory
// byte for byte as in its file (otherwise none).
template <class R>
std::optional<std::span<const std::uint8_t>> recordsAsFileBytes(std::span<const R> records) {
    if constexpr (std::is_trivially_copyable_v<R>) {
        if (detail::sameLayoutInMemory<R>())
            return std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(records.data()), records.size_bytes());
    }
    return std::nullopt;
}

// Decodes out.size() records laid one after another in `bytes`.
template <class R> void decodeRecords(const std::uint8_t* bytes, std::span<R> out) {
    if constexpr (std::is_trivially_copyable_v<R>) {
        if (detail::sameLayoutInMemory<R>()) {
            if (!out.empty())
                std::memcpy(static_cast<void*>(out.data()), bytes, out.size_bytes());
            return;
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].fields(detail::Decoder{bytes + i * R::kSize});
}

// Encodes the records one after another into `bytes`.
template <class R> void encodeRecords(std::span<const R> records, std::uint8_t* bytes) {
    if (const auto own = recordsAsFileBytes(records)) {
        if (!own->empty())
            std::memcpy(bytes, own->data(), own->size());
        return;
    }
    for (std::size_t i = 0; i < records.size(); ++i)
        const_cast<R&>(records[i]).fields(detail::Encoder{bytes + i * R::kSize});
}

template <class R> R decodeRecord(const std::array<std::uint8_t, R::kSize>& bytes) {
    R r{};
    decodeRecord(bytes.data(), r);
    return r;
}

template <class R> std::array<std::uint8_t, R::kSize> encodeRecord(const R& r) {
    std::array<std::uint8_t, R::kSize> bytes{};
    encodeRecord(r, bytes.data());
    return bytes;
}

} // namespace dravelin
