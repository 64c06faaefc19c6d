#pragma once

// How a table document keeps its cells and texts. A document read from a byte image first uses the
// image's own bytes (cells and texts are laid out there as they are in memory); the first change
// copies them out. So reading a document costs little more than checking it.
#include <QByteArray>
#include <QString>
#include <vector>

namespace common {

struct StoredCell {
    static constexpr quint32 kLengthBits = 21;
    static constexpr quint32 kLengthMask = (1u << kLengthBits) - 1;

    quint32 textOffset = 0; // UTF-16 units into the text store
    quint32 packed = 0;     // text length, then the line bits above kLengthBits
    quint32 format = 0;     // id in the document's format pool

    quint32 textLength() const { return packed & kLengthMask; }
    int lines() const { return int(packed >> kLengthBits); }
    void setTextLength(quint32 length) { packed = (packed & ~kLengthMask) | length; }
    void setLines(int lines) { packed = (packed & kLengthMask) | (quint32(lines) << kLengthBits); }
};
static_assert(sizeof(StoredCell) == 12);

inline std::vector<StoredCell> copied(const StoredCell* at, qsizetype size) {
    return {at, at + size};
}
inline QString copied(const QChar* at, qsizetype size) {
    return QString(at, size);
}

// An array that is either a read-only view into a shared image or its own copy.
template <typename T, typename Own> class SharedStore {
public:
    qsizetype size() const { return view_ ? viewSize_ : qsizetype(own_.size()); }
    const T* data() const { return view_ ? view_ : own_.data(); }
    // Points into image, which is kept alive; the caller checked bounds and alignment.
    void view(const QByteArray& image, const T* at, qsizetype size) {
        own_ = Own();
        image_ = image;
        view_ = at;
        viewSize_ = size;
    }
    // The store as its own, copied out of the image on first use.
    Own& own() {
        if (view_) {
            own_ = copied(view_, viewSize_);
            image_ = QByteArray();
            view_ = nullptr;
        }
        return own_;
    }

private:
    Own own_;
    QByteArray image_;
    const T* view_ = nullptr;
    qsizetype viewSize_ = 0;
};

using CellStore = SharedStore<StoredCell, std::vector<StoredCell>>;
using TextStore = SharedStore<QChar, QString>;

} // namespace common
