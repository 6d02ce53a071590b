#include "platform/db/ReadingOrder.h"

#include <QChar>
#include <QList>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <sqlite3.h>

namespace db
{

namespace
{

// A code point of a Latin block maps to the one or two plain letters it reads as ('a' to 'z'),
// to nothing (a combining accent), or stays itself (a sign, a letter of no plain letter).
struct Weights {
    std::uint8_t first = 0;  // 0: not read as a plain letter
    std::uint8_t second = 0; // the second letter of "ss", "ae", "th"...
    bool ignorable = false;
};

constexpr char32_t kLatinEnd = 0x0250;       // Basic Latin to Latin Extended-B
constexpr char32_t kAdditionalBegin = 0x1E00; // Latin Extended Additional (Vietnamese...)
constexpr char32_t kAdditionalEnd = 0x1F00;

bool isCombining(char32_t c)
{
    return c >= 0x0300 && c < 0x0370;
}

// Letters that carry no decomposition but read as plain ones.
bool spelledAs(char32_t c, Weights &w)
{
    struct Spelling {
        char32_t letter;
        const char *reads;
    };
    static constexpr Spelling kSpellings[] = {
        {0x00DF, "ss"}, {0x1E9E, "ss"}, {0x00C6, "ae"}, {0x00E6, "ae"}, {0x0152, "oe"}, {0x0153, "oe"},
        {0x00D8, "o"},  {0x00F8, "o"},  {0x0110, "d"},  {0x0111, "d"},  {0x00D0, "d"},  {0x00F0, "d"},
        {0x00DE, "th"}, {0x00FE, "th"}, {0x0141, "l"},  {0x0142, "l"},  {0x0131, "i"},  {0x0126, "h"},
        {0x0127, "h"},  {0x0166, "t"},  {0x0167, "t"},  {0x014A, "n"},  {0x014B, "n"},  {0x0138, "k"},
        {0x0191, "f"},  {0x0192, "f"},
    };
    for (const Spelling &s : kSpellings)
        if (s.letter == c) {
            w.first = std::uint8_t(s.reads[0]);
            w.second = std::uint8_t(s.reads[1]);
            return true;
        }
    return false;
}

// What a Latin code point reads as, from its decomposition: the plain letters it is made of
// once its accents are dropped. A decomposition with anything but letters and accents (a
// fraction, a superscript digit) leaves the code point as it is.
Weights latinWeights(char32_t c, int depth = 0)
{
    Weights w;
    if (c < 0x80) {
        const char32_t lower = (c >= 'A' && c <= 'Z') ? c + 32 : c;
        if (lower >= 'a' && lower <= 'z')
            w.first = std::uint8_t(lower);
        return w;
    }
    if (isCombining(c)) {
        w.ignorable = true;
        return w;
    }
    if (spelledAs(c, w) || depth > 4)
        return w;
    const QString parts = QChar::decomposition(c);
    if (parts.isEmpty())
        return w;
    std::uint8_t letters[2] = {0, 0};
    int count = 0;
    for (char32_t part : parts.toUcs4()) {
        const Weights p = latinWeights(part, depth + 1);
        if (p.ignorable)
            continue;
        if (p.first == 0)
            return Weights{};
        for (std::uint8_t letter : {p.first, p.second}) {
            if (letter == 0)
                continue;
            if (count == 2)
                return Weights{};
            letters[count++] = letter;
        }
    }
    w.first = letters[0];
    w.second = letters[1];
    w.ignorable = count == 0;
    return w;
}

struct Table {
    std::array<Weights, kLatinEnd> latin{};
    std::array<Weights, kAdditionalEnd - kAdditionalBegin> additional{};
    std::array<Weights, 0x70> combining{};
    Table()
    {
        for (char32_t c = 0; c < kLatinEnd; ++c)
            latin[c] = latinWeights(c);
        for (char32_t c = kAdditionalBegin; c < kAdditionalEnd; ++c)
            additional[c - kAdditionalBegin] = latinWeights(c);
        for (Weights &w : combining)
            w.ignorable = true;
    }
    const Weights *find(char32_t c) const
    {
        if (c < kLatinEnd)
            return &latin[c];
        if (isCombining(c))
            return &combining[c - 0x0300];
        if (c >= kAdditionalBegin && c < kAdditionalEnd)
            return &additional[c - kAdditionalBegin];
        return nullptr;
    }
};

const Table &table()
{
    static const Table t;
    return t;
}

// One code point from UTF-8; a byte that starts no valid sequence stands for itself.
char32_t decode(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char lead = *p++;
    if (lead < 0x80)
        return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || end - p < more)
        return 0xDC00 + lead;
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0xDC00 + lead;
        c = (c << 6) | (p[i] & 0x3F);
    }
    p += more;
    return c;
}

char32_t folded(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

// The reading weights of a text one by one: plain letters as 'a' to 'z', accents skipped,
// signs and digits as themselves, letters of other scripts folded, after every plain letter.
class Reader
{
public:
    Reader(const char *text, std::size_t bytes)
        : m_p(reinterpret_cast<const unsigned char *>(text)), m_end(m_p + bytes)
    {
    }
    bool next(char32_t &weight)
    {
        if (m_pending) {
            weight = m_pending;
            m_pending = 0;
            return true;
        }
        while (m_p < m_end) {
            if (*m_p < 0x80) {
                const char32_t c = *m_p++;
                weight = (c >= 'A' && c <= 'Z') ? c + 32 : c;
                return true;
            }
            const char32_t c = decode(m_p, m_end);
            const Weights *w = table().find(c);
            if (!w || w->first == 0) {
                if (w && w->ignorable)
                    continue;
                weight = folded(c);
                // A code point that folds onto a plain letter (the Kelvin sign) reads as it.
                return true;
            }
            weight = w->first;
            m_pending = w->second;
            return true;
        }
        return false;
    }

private:
    const unsigned char *m_p;
    const unsigned char *m_end;
    char32_t m_pending = 0;
};

int comparePrimary(const char *a, std::size_t aBytes, const char *b, std::size_t bBytes)
{
    Reader ra(a, aBytes), rb(b, bBytes);
    for (;;) {
        char32_t wa = 0, wb = 0;
        const bool ha = ra.next(wa), hb = rb.next(wb);
        if (!ha || !hb)
            return int(ha) - int(hb);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
}

// Texts that read alike: by their code points, case folded, so the plain letter comes before
// the accented one.
int compareAccents(const char *a, std::size_t aBytes, const char *b, std::size_t bBytes)
{
    auto *pa = reinterpret_cast<const unsigned char *>(a), *ea = pa + aBytes;
    auto *pb = reinterpret_cast<const unsigned char *>(b), *eb = pb + bBytes;
    while (pa < ea && pb < eb) {
        const char32_t ca = folded(decode(pa, ea)), cb = folded(decode(pb, eb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return int(pa < ea) - int(pb < eb);
}

int collate(void *, int aBytes, const void *a, int bBytes, const void *b)
{
    return compareReading(static_cast<const char *>(a), std::size_t(aBytes), static_cast<const char *>(b),
                          std::size_t(bBytes));
}

void initial(sqlite3_context *context, int, sqlite3_value **argv)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const char32_t c = text ? readingInitial(text, std::size_t(sqlite3_value_bytes(argv[0]))) : 0;
    if (c == 0) {
        sqlite3_result_text(context, "", 0, SQLITE_STATIC);
        return;
    }
    char utf8[4];
    int n = 0;
    if (c < 0x80) {
        utf8[n++] = char(c);
    } else if (c < 0x800) {
        utf8[n++] = char(0xC0 | (c >> 6));
        utf8[n++] = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8[n++] = char(0xE0 | (c >> 12));
        utf8[n++] = char(0x80 | ((c >> 6) & 0x3F));
        utf8[n++] = char(0x80 | (c & 0x3F));
    } else {
        utf8[n++] = char(0xF0 | (c >> 18));
        utf8[n++] = char(0x80 | ((c >> 12) & 0x3F));
        utf8[n++] = char(0x80 | ((c >> 6) & 0x3F));
        utf8[n++] = char(0x80 | (c & 0x3F));
    }
    sqlite3_result_text(context, utf8, n, SQLITE_TRANSIENT);
}

} // namespace

char32_t readingInitial(const char *text, std::size_t bytes)
{
    // The first weight of the text: a letter's base letter, accents before it passed over.
    Reader reader(text, bytes);
    char32_t weight = 0;
    return reader.next(weight) ? weight : 0;
}

int compareReading(const char *a, std::size_t aBytes, const char *b, std::size_t bBytes)
{
    // Most names share a beginning or differ in a plain letter: what both texts spell alike
    // byte for byte, or in plain letters of another case, reads alike and is passed over;
    // the first plain letters that differ decide. Texts alike to their ends are equal.
    const std::size_t common = std::min(aBytes, bBytes);
    std::size_t i = 0;
    for (; i < common; ++i) {
        auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca == cb)
            continue;
        if ((ca | cb) >= 0x80)
            break;
        ca = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        cb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == aBytes && i == bBytes)
        return 0;
    // Back to the first byte of the letter in which they part.
    const auto within = [](const char *t, std::size_t bytes, std::size_t at) {
        return at < bytes && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80;
    };
    while (i > 0 && (within(a, aBytes, i) || within(b, bBytes, i)))
        --i;
    if (const int primary = comparePrimary(a + i, aBytes - i, b + i, bBytes - i))
        return primary;
    return compareAccents(a + i, aBytes - i, b + i, bBytes - i);
}

void registerReadingOrder(sqlite3 *db)
{
    table();
    sqlite3_create_collation_v2(db, kReadingOrder, SQLITE_UTF8, nullptr, collate, nullptr);
    sqlite3_create_function_v2(db, kReadingInitial, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               initial, nullptr, nullptr, nullptr);
}

} // namespace db
