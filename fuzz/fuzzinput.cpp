// SPDX-FileCopyrightText: 2024 The Варнел developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzzinput.h"

#include "colors.h"

#include <algorithm>
#include <cstring>

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size)
    {
    }

    bool atEnd() const { return pos_ == size_; }
    std::uint8_t byte() { return atEnd() ? 0 : data_[pos_++]; }

    // Up to count bytes; fewer when the data runs out.
    std::size_t take(unsigned char* out, std::size_t count)
    {
        const std::size_t n = std::min(count, size_ - pos_);
        if (n > 0)
            std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::unique_ptr<unsigned char[]> exactShortString(const unsigned char* text, std::size_t length)
{
    auto s = std::make_unique<unsigned char[]>(length + 1);
    s[0] = static_cast<unsigned char>(length);
    if (length > 0)
        std::memcpy(s.get() + 1, text, length);
    return s;
}

std::unique_ptr<unsigned char[]> readName(Reader& in)
{
    if (in.atEnd())
        return exactShortString(nullptr, 0);
    const std::uint8_t kind = in.byte();
    if (kind == 0)
        return nullptr;
    if (kind <= 2 * AllColors.size()) {
        const bool whole = kind <= AllColors.size();
        const ColorName& name = AllColors[(kind - 1) % AllColors.size()];
        return exactShortString(name.bytes.data() + 1, name.length() - (whole ? 0 : 1));
    }
    unsigned char text[255];
    const std::size_t length = in.take(text, in.byte());
    return exactShortString(text, length);
}

} // namespace

FuzzCall decodeFuzzCall(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    FuzzCall call;
    call.bands4 = in.byte();
    call.bands5 = in.byte();
    call.bands6 = in.byte();
    std::uint32_t maxLength = 0;
    for (int shift = 0; shift < 32; shift += 8)
        maxLength |= std::uint32_t(in.byte()) << shift;
    call.maxLength = static_cast<std::int32_t>(maxLength);
    for (int band = 0; band < 6; ++band)
        call.names.push_back(readName(in));
    return call;
}
