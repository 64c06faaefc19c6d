/*
 * Wraps the SANE library as a ScanDevice. open() starts SANE once and lists the devices, and
 * selectSource() opens one of them as the handle that every later call uses. The settings and
 * option methods read and write that handle's options by name through optionIndex, optionValue and
 * setOptionAt. acquire() starts the device and reads each frame into a RawFrame, then turns the
 * frames of a page into an image and hands it to the caller, page after page while a feeder source
 * is chosen. Failures go through fail(), which keeps the text for lastError().
 */
#include "corvel/scan/sane_device.h"

#include "corvel/scan/pixel_modes.h"
#include "corvel/scan/raw_frames.h"
#include "corvel/scan/scan_log.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace corvel {

namespace {

// handle_ is stored as void*, and this casts it back to the SANE handle type for each library
// call.
SANE_Handle handleOf(void* h) {
    return static_cast<SANE_Handle>(h);
}

QString statusText(SANE_Status status) {
    return QString::fromUtf8(sane_strstatus(status));
}

// Gives the unit text shown beside an option's value; units not listed, such as SANE_UNIT_NONE,
// give an empty text.
QString unitText(SANE_Unit unit) {
    switch (unit) {
    case SANE_UNIT_PIXEL:
        return QStringLiteral("像素");
    case SANE_UNIT_BIT:
        return QStringLiteral("位");
    case SANE_UNIT_MM:
        return QStringLiteral("毫米");
    case SANE_UNIT_DPI:
        return QStringLiteral("dpi");
    case SANE_UNIT_PERCENT:
        return QStringLiteral("%");
    case SANE_UNIT_MICROSECOND:
        return QStringLiteral("微秒");
    default:
        return {};
    }
}

// Only options holding one value are handled: strings, or any other type whose size is exactly one
// word. An option holding an array of words is skipped by options() and refused by setOptionAt().
bool scalar(const SANE_Option_Descriptor& d) {
    return d.type == SANE_TYPE_STRING || d.size == SANE_Int(sizeof(SANE_Word));
}

// Fixed-point words are converted with SANE_UNFIX; int and bool words pass through as plain
// numbers.
double fromWord(const SANE_Option_Descriptor& d, SANE_Word w) {
    return d.type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w);
}

// Non-fixed types are rounded to the nearest whole number, so 299.6 is written as 300.
SANE_Word toWord(const SANE_Option_Descriptor& d, double v) {
    return d.type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(std::lround(v));
}

// Falls back to the option's name when the backend gives no title.
QString optionTitle(const SANE_Option_Descriptor& d) {
    return QString::fromUtf8(d.title ? d.title : d.name);
}

// Any format other than RGB and the three single colours is treated as gray.
RawFrame::Channel channelOf(SANE_Frame format) {
    switch (format) {
    case SANE_FRAME_RGB:
        return RawFrame::Channel::Rgb;
    case SANE_FRAME_RED:
        return RawFrame::Channel::Red;
    case SANE_FRAME_GREEN:
        return RawFrame::Channel::Green;
    case SANE_FRAME_BLUE:
        return RawFrame::Channel::Blue;
    default:
        return RawFrame::Channel::Gray;
    }
}

} // namespace

// The handle is closed before sane_exit, and sane_exit runs only when sane_init succeeded in
// open().
SaneScanDevice::~SaneScanDevice() {
    closeSource();
    if (started_)
        sane_exit();
}

// Returns false so that callers can record, log and return in one statement.
bool SaneScanDevice::fail(const QString& text) {
    lastError_ = text;
    qCWarning(corvelScan) << text;
    return false;
}

// Closes any open source first, because the device list is rebuilt and an old index could name a
// different device.
bool SaneScanDevice::open() {
    closeSource();
    deviceNames_.clear();
    names_.clear();
    // SANE is initialised once per object; a second open() only lists the devices again.
    if (!started_) {
        SANE_Int version = 0;
        const SANE_Status status = sane_init(&version, nullptr);
        if (status != SANE_STATUS_GOOD)
            return fail(QStringLiteral("无法启动图像设备接口：%1").arg(statusText(status)));
        started_ = true;
    }
    const SANE_Device** devices = nullptr;
    // SANE_FALSE for local_only asks for network devices as well as local ones.
    const SANE_Status status = sane_get_devices(&devices, SANE_FALSE);
    if (status != SANE_STATUS_GOOD)
        return fail(QStringLiteral("无法列出图像来源：%1").arg(statusText(status)));
    // The device array ends with a null entry. deviceNames_ keeps each name for sane_open, and
    // names_ keeps the matching "vendor model (name)" text for display at the same index.
    for (int i = 0; devices && devices[i]; ++i) {
        const SANE_Device& d = *devices[i];
        deviceNames_ << QByteArray(d.name);
        names_ << QStringLiteral("%1 %2 (%3)")
                      .arg(QString::fromUtf8(d.vendor), QString::fromUtf8(d.model),
                           QString::fromUtf8(d.name));
    }
    // An empty list counts as failure even though the call itself succeeded.
    if (names_.isEmpty())
        return fail(QStringLiteral("没有找到扫描仪或其他图像来源。请检查设备是否已连接、已打开电源。"));
    lastError_.clear();
    return true;
}

void SaneScanDevice::closeSource() {
    if (handle_)
        sane_close(handleOf(handle_));
    handle_ = nullptr;
    current_ = -1;
}

bool SaneScanDevice::selectSource(int index) {
    if (index < 0 || index >= deviceNames_.size())
        return fail(QStringLiteral("没有可用的图像来源。"));
    // Selecting the source that is already open keeps its handle and the option values set on it.
    if (index == current_ && handle_)
        return true;
    // If the open below fails, closeSource has already left current_ at -1, so no source is open
    // afterwards.
    closeSource();
    SANE_Handle h = nullptr;
    const SANE_Status status = sane_open(deviceNames_[index].constData(), &h);
    if (status != SANE_STATUS_GOOD)
        return fail(QStringLiteral("无法打开图像来源“%1”：%2").arg(names_[index], statusText(status)));
    handle_ = h;
    current_ = index;
    return true;
}

int SaneScanDevice::optionIndex(const char* name) const {
    if (!handle_)
        return -1;
    // Option 0 holds the option count, so the search starts at 1 and stops at the first null
    // descriptor. A matching option that is inactive counts as absent, so setIfPresent skips it
    // and setOption reports it missing.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(handle_), i);
        if (!d)
            return -1;
        if (d->name && qstrcmp(d->name, name) == 0)
            return SANE_OPTION_IS_ACTIVE(d->cap) ? i : -1;
    }
}

std::optional<QVariant> SaneScanDevice::optionValue(int index) const {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(handle_), index);
    // Only scalar, software-readable options with a positive size are read; anything else yields
    // no value.
    if (!d || !scalar(*d) || !(d->cap & SANE_CAP_SOFT_DETECT) || d->size <= 0)
        return std::nullopt;
    // One byte beyond the option's size keeps a string that fills its whole size zero-terminated
    // for fromUtf8.
    QByteArray buffer(d->size + 1, '\0');
    if (sane_control_option(handleOf(handle_), index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return std::nullopt;
    SANE_Word w = 0;
    switch (d->type) {
    case SANE_TYPE_STRING:
        return QVariant(QString::fromUtf8(buffer.constData()));
    case SANE_TYPE_BOOL:
        std::memcpy(&w, buffer.constData(), sizeof w);
        return QVariant(w != SANE_FALSE);
    case SANE_TYPE_INT:
        std::memcpy(&w, buffer.constData(), sizeof w);
        return QVariant(int(w));
    case SANE_TYPE_FIXED:
        std::memcpy(&w, buffer.constData(), sizeof w);
        return QVariant(SANE_UNFIX(w));
    // Other types, such as buttons and groups, give no value.
    default:
        return std::nullopt;
    }
}

bool SaneScanDevice::setOptionAt(int index, const QVariant& value) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(handle_), index);
    // Refuses arrays, read-only options and inactive options. The message carries the option's
    // title whenever a descriptor exists.
    if (!d || !scalar(*d) || !SANE_OPTION_IS_SETTABLE(d->cap) || !SANE_OPTION_IS_ACTIVE(d->cap))
        return fail(QStringLiteral("图像来源的选项“%1”不能设置。").arg(d ? optionTitle(*d) : QString()));
    // The buffer is at least one word long, so the word copy below always fits.
    QByteArray buffer(qMax<SANE_Int>(d->size, sizeof(SANE_Word)), '\0');
    if (d->type == SANE_TYPE_STRING) {
        // The text is cut to size - 1 bytes so that the zero already in the buffer ends it; with
        // size 16, at most 15 bytes are copied.
        const QByteArray text = value.toString().toUtf8().left(d->size - 1);
        std::memcpy(buffer.data(), text.constData(), text.size());
    } else {
        // Booleans become SANE_TRUE or SANE_FALSE; other numbers go through toWord.
        const SANE_Word w = d->type == SANE_TYPE_BOOL ? (value.toBool() ? SANE_TRUE : SANE_FALSE)
                                                      : toWord(*d, value.toDouble());
        std::memcpy(buffer.data(), &w, sizeof w);
    }
    SANE_Int info = 0;
    const SANE_Status status =
        sane_control_option(handleOf(handle_), index, SANE_ACTION_SET_VALUE, buffer.data(), &info);
    if (status != SANE_STATUS_GOOD)
        return fail(QStringLiteral("图像来源不接受“%1”的值“%2”：%3")
                        .arg(optionTitle(*d), value.toString(), statusText(status)));
    return true;
}

bool SaneScanDevice::setIfPresent(const char* name, const QVariant& value) {
    const int index = optionIndex(name);
    return index < 0 || setOptionAt(index, value);
}

// Unlike setIfPresent, a missing or inactive option is an error here.
bool SaneScanDevice::setOption(const QString& name, const QVariant& value) {
    const int index = optionIndex(name.toUtf8().constData());
    if (index < 0)
        return fail(QStringLiteral("图像来源没有可用的选项“%1”。").arg(name));
    return setOptionAt(index, value);
}

// Walks every descriptor in order. Each group descriptor sets the group title carried by the
// options after it, up to the next group.
QList<ScanOption> SaneScanDevice::options() {
    QList<ScanOption> list;
    if (!handle_)
        return list;
    QString group;
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(handle_), i);
        if (!d)
            break;
        if (d->type == SANE_TYPE_GROUP) {
            group = optionTitle(*d);
            continue;
        }
        // Buttons, unnamed options, inactive options and array options are left out, and so are
        // those that optionValue cannot read.
        if (d->type == SANE_TYPE_BUTTON || !d->name || !SANE_OPTION_IS_ACTIVE(d->cap) || !scalar(*d))
            continue;
        const std::optional<QVariant> value = optionValue(i);
        if (!value)
            continue;
        ScanOption o;
        o.name = QString::fromUtf8(d->name);
        o.title = optionTitle(*d);
        o.description = QString::fromUtf8(d->desc ? d->desc : "");
        o.group = group;
        o.unit = unitText(d->unit);
        o.kind = d->type == SANE_TYPE_BOOL    ? ScanOption::Kind::Bool
                 : d->type == SANE_TYPE_INT   ? ScanOption::Kind::Int
                 : d->type == SANE_TYPE_FIXED ? ScanOption::Kind::Decimal
                                              : ScanOption::Kind::Text;
        o.value = *value;
        o.settable = SANE_OPTION_IS_SETTABLE(d->cap);
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
            for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
                o.choices << QString::fromUtf8(*s);
        } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            // Element 0 of a word list is its length, so the values sit at indices 1 through that
            // count.
            for (SANE_Int k = 1; k <= d->constraint.word_list[0]; ++k)
                o.choices << (d->type == SANE_TYPE_FIXED ? QVariant(SANE_UNFIX(d->constraint.word_list[k]))
                                                         : QVariant(int(d->constraint.word_list[k])));
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            o.minimum = fromWord(*d, d->constraint.range->min);
            o.maximum = fromWord(*d, d->constraint.range->max);
            // The step is the range's quantisation as given; SANE uses 0 where any value in the
            // range is allowed.
            o.step = fromWord(*d, d->constraint.range->quant);
        }
        list << o;
    }
    return list;
}

std::optional<ScanSettings> SaneScanDevice::readSettings() {
    if (!handle_) {
        fail(QStringLiteral("没有可用的图像来源。"));
        return std::nullopt;
    }
    ScanSettings s;
    // number reads any option as a double and gives nothing when the option is absent, inactive or
    // unreadable. whole rounds that value to an int, so 299.6 reads as 300.
    auto number = [this](const char* name) -> std::optional<double> {
        const int index = optionIndex(name);
        const std::optional<QVariant> v = index < 0 ? std::nullopt : optionValue(index);
        return v ? std::optional<double>(v->toDouble()) : std::nullopt;
    };
    auto whole = [&number](const char* name) -> std::optional<int> {
        const std::optional<double> v = number(name);
        return v ? std::optional<int>(int(std::lround(*v))) : std::nullopt;
    };
    const int modeIndex = optionIndex(SANE_NAME_SCAN_MODE);
    // The pixel type depends on both mode and bit depth; a device with no depth option is read as
    // depth 8.
    if (const std::optional<QVariant> mode = modeIndex < 0 ? std::nullopt : optionValue(modeIndex))
        s.pixelType = pixelTypeOfMode(mode->toString(), whole(SANE_NAME_BIT_DEPTH).value_or(8));
    // A device with only the single resolution option fills both axes: resolution 300 with no x or
    // y option gives X = Y = 300. A device with an x option but no y option reuses X for Y.
    const std::optional<int> resolution = whole(SANE_NAME_SCAN_RESOLUTION);
    s.resolutionX = whole(SANE_NAME_SCAN_X_RESOLUTION);
    s.resolutionY = whole(SANE_NAME_SCAN_Y_RESOLUTION);
    if (!s.resolutionX)
        s.resolutionX = resolution;
    if (!s.resolutionY)
        s.resolutionY = s.resolutionX;
    s.left = number(SANE_NAME_SCAN_TL_X);
    s.top = number(SANE_NAME_SCAN_TL_Y);
    s.right = number(SANE_NAME_SCAN_BR_X);
    s.bottom = number(SANE_NAME_SCAN_BR_Y);
    return s;
}

// Values left empty in the settings are not written. Each step stops at the first option the
// device refuses, and options written before it stay changed.
bool SaneScanDevice::writeSettings(const ScanSettings& s) {
    if (!handle_)
        return fail(QStringLiteral("没有可用的图像来源。"));
    if (s.pixelType) {
        const int modeIndex = optionIndex(SANE_NAME_SCAN_MODE);
        const SANE_Option_Descriptor* mode =
            modeIndex < 0 ? nullptr : sane_get_option_descriptor(handleOf(handle_), modeIndex);
        // The device's mode names and, below, its bit depths are gathered so that modeForPixelType
        // picks among what this device offers. They stay empty when the option has no string list
        // or word list.
        QStringList modes;
        if (mode && mode->constraint_type == SANE_CONSTRAINT_STRING_LIST)
            for (const SANE_String_Const* m = mode->constraint.string_list; *m; ++m)
                modes << QString::fromUtf8(*m);
        const int depthIndex = optionIndex(SANE_NAME_BIT_DEPTH);
        const SANE_Option_Descriptor* depth =
            depthIndex < 0 ? nullptr : sane_get_option_descriptor(handleOf(handle_), depthIndex);
        QList<int> depths;
        if (depth && depth->constraint_type == SANE_CONSTRAINT_WORD_LIST)
            for (SANE_Int k = 1; k <= depth->constraint.word_list[0]; ++k)
                depths << depth->constraint.word_list[k];
        const std::optional<ModeChoice> choice = modeForPixelType(*s.pixelType, modes, depths);
        if (!choice)
            return fail(QStringLiteral("当前图像来源不支持所选的像素类型。"));
        // The mode first: it decides which depths the device offers.
        if (!setOptionAt(modeIndex, choice->mode) ||
            (choice->depth && !setIfPresent(SANE_NAME_BIT_DEPTH, *choice->depth)))
            return false;
    }
    // With an x-resolution option, X and Y go to their own options. Otherwise only X goes to the
    // single resolution option, and Y is not written.
    const bool separate = optionIndex(SANE_NAME_SCAN_X_RESOLUTION) >= 0;
    if (s.resolutionX &&
        !setIfPresent(separate ? SANE_NAME_SCAN_X_RESOLUTION : SANE_NAME_SCAN_RESOLUTION, *s.resolutionX))
        return false;
    if (separate && s.resolutionY && !setIfPresent(SANE_NAME_SCAN_Y_RESOLUTION, *s.resolutionY))
        return false;
    // Corners are written in the order top-left x, top-left y, bottom-right x, bottom-right y. A
    // corner the device lacks is skipped.
    const std::pair<const char*, std::optional<double>> frame[] = {{SANE_NAME_SCAN_TL_X, s.left},
                                                                   {SANE_NAME_SCAN_TL_Y, s.top},
                                                                   {SANE_NAME_SCAN_BR_X, s.right},
                                                                   {SANE_NAME_SCAN_BR_Y, s.bottom}};
    for (const auto& [name, value] : frame)
        if (value && !setIfPresent(name, *value))
            return false;
    return true;
}

// A source whose name contains adf, feeder or duplex, in any case, counts as a feeder. No readable
// source option means single-page scanning.
bool SaneScanDevice::batchSource() const {
    const int index = optionIndex(SANE_NAME_SCAN_SOURCE);
    const std::optional<QVariant> source = index < 0 ? std::nullopt : optionValue(index);
    if (!source)
        return false;
    const QString s = source->toString().toLower();
    return s.contains(u"adf") || s.contains(u"feeder") || s.contains(u"duplex");
}

AcquireOutcome SaneScanDevice::acquire(AcquireControl& control) {
    AcquireOutcome outcome;
    if (!handle_) {
        outcome.end = AcquireOutcome::End::Failed;
        outcome.error = QStringLiteral("没有可用的图像来源。");
        return outcome;
    }
    SANE_Handle h = handleOf(handle_);
    // Both values are read once, before scanning, so every page is delivered with the resolutions
    // in force at the start.
    const bool batch = batchSource();
    const std::optional<ScanSettings> settings = readSettings();
    // Both helpers cancel the device to end the scan, then fill in the outcome and return it;
    // pages already delivered stay counted.
    auto failed = [&](SANE_Status status) {
        sane_cancel(h);
        outcome.end = AcquireOutcome::End::Failed;
        outcome.error = statusText(status);
        qCWarning(corvelScan) << "scan failed on page" << outcome.pages + 1 << outcome.error;
        return outcome;
    };
    auto cancelled = [&] {
        sane_cancel(h);
        outcome.end = AcquireOutcome::End::Cancelled;
        return outcome;
    };
    // One 64 KiB buffer serves every read, and each read appends only the length the device
    // reports.
    std::vector<SANE_Byte> buffer(64 * 1024);
    for (;;) {
        std::vector<RawFrame> frames;
        SANE_Parameters p{};
        // A page is one or more frames. A one-pass colour device sends a single RGB frame with
        // last_frame set; a three-pass device sends red, green and blue frames, the last one with
        // last_frame set.
        do {
            if (control.cancelRequested)
                return cancelled();
            SANE_Status status = sane_start(h);
            // An empty feeder after the first page ends the batch.
            if (status == SANE_STATUS_NO_DOCS && outcome.pages > 0) {
                // The outcome stays Done, with the pages already counted.
                sane_cancel(h);
                return outcome;
            }
            // A cancelled status counts as a cancel only when the caller asked for one; otherwise
            // it is treated as a failure.
            if (status == SANE_STATUS_CANCELLED && control.cancelRequested)
                return cancelled();
            if (status != SANE_STATUS_GOOD)
                return failed(status);
            status = sane_get_parameters(h, &p);
            if (status != SANE_STATUS_GOOD)
                return failed(status);
            RawFrame frame;
            frame.channel = channelOf(p.format);
            frame.depth = p.depth;
            frame.pixelsPerLine = p.pixels_per_line;
            frame.bytesPerLine = p.bytes_per_line;
            // SANE reports -1 lines when the length is unknown, so space is reserved only for a
            // positive count.
            if (p.lines > 0 && p.bytes_per_line > 0)
                frame.data.reserve(qsizetype(p.lines) * p.bytes_per_line);
            for (;;) {
                // Cancellation is checked before every read, so a request takes effect within one
                // buffer's worth of data.
                if (control.cancelRequested)
                    return cancelled();
                SANE_Int length = 0;
                status = sane_read(h, buffer.data(), SANE_Int(buffer.size()), &length);
                if (status == SANE_STATUS_EOF)
                    break;
                if (status == SANE_STATUS_CANCELLED && control.cancelRequested)
                    return cancelled();
                if (status != SANE_STATUS_GOOD)
                    return failed(status);
                frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
                // Progress is reported after each read, on the thread running acquire.
                if (control.progress)
                    control.progress(outcome.pages + 1, frame.lines(), p.lines);
            }
            frames.push_back(std::move(frame));
        } while (!p.last_frame);
        // A null image means the frames could not be combined. The scan is cancelled and reported
        // with a message of its own rather than the device's status text.
        const QImage image = imageFromFrames(frames);
        if (image.isNull()) {
            sane_cancel(h);
            outcome.end = AcquireOutcome::End::Failed;
            outcome.error = QStringLiteral("图像来源送来的数据不能构成图像。");
            qCWarning(corvelScan) << "unusable frames, depth" << p.depth << "format" << p.format;
            return outcome;
        }
        // Resolutions missing from the settings are delivered as 0.
        ++outcome.pages;
        if (control.deliver)
            control.deliver(ScannedImage{image,
                                         settings && settings->resolutionX ? *settings->resolutionX : 0,
                                         settings && settings->resolutionY ? *settings->resolutionY : 0});
        // A single-page source is cancelled after one page to end the scan. A feeder source loops
        // back to sane_start until the feeder reports no documents.
        if (!batch) {
            sane_cancel(h);
            return outcome;
        }
    }
}

} // namespace corvel
