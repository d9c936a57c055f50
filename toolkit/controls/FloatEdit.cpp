#include "toolkit/controls/FloatEdit.h"

#include "platform/Text.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tkl::owl {

TEditWithHelp::TEditWithHelp(QWidget* parent, int id) : QLineEdit(parent) {
    SetControlId(this, id);
    // Qt cuts at 32767 characters unless told otherwise; a field never cuts.
    setMaxLength(std::numeric_limits<int>::max());
}

void TEditWithHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        event->ignore();  // on to the dialog
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TFloatEdit::TFloatEdit(QWidget* parent, int id, int width, int decimals)
    : TEditWithHelp(parent, id), width_(width), decimals_(decimals) {}

void TFloatEdit::SetValue(double value) {
    shown_ = platform::toQt(tkl::FormatNumber(value, decimals_, true, 0));
    stored_ = value;
    kept_.reset();
    setText(shown_);
}

void TFloatEdit::SetModelValue(double kept, double shown) {
    SetValue(shown);
    kept_ = kept;
}

std::optional<double> TFloatEdit::ModelValue(const std::function<double(double)>& fromField) const {
    if (!Typed() && kept_) return kept_;
    const std::optional<double> value = Value();
    if (!value) return std::nullopt;
    return fromField(*value);
}

double TFloatEdit::GetValue() const {
    if (!Typed()) return *stored_;
    return tkl::ParseDouble(platform::fromQt(text()), decimals_);
}

bool TFloatEdit::Typed() const { return !stored_ || text() != shown_; }

std::optional<double> TFloatEdit::Value() const {
    if (!Typed()) return stored_;
    return TypedValue();
}

void TFloatEdit::SetKind(Kind kind) {
    kind_ = std::move(kind);
    hasKind_ = true;
    confirmed_.clear();
}

void TFloatEdit::SetFieldRange(double minimum, double maximum) {
    // The ends as the field shows them: a range given in float steps (9.9f) holds
    // the 9.9 the field shows at its end.
    hasRange_ = true;
    minimum_ = tkl::Round(minimum, decimals_);
    maximum_ = tkl::Round(maximum, decimals_);
}

std::optional<double> TFloatEdit::TypedValue() const {
    const std::optional<double> value = tkl::ParseTypedDecimal(platform::fromQt(text()));
    if (!value) return std::nullopt;
    // A value is read as typed: one finer than the field keeps, 1.5 in a whole-number
    // field or 1e15 must be refused as such, never rounded or wrapped into another
    // number first. Only a field that rounds reads it at its decimals.
    if (kind_.whole || !rounds_) return value;
    return tkl::Round(*value, decimals_);
}

namespace {

std::string Trimmed(const QString& text) { return std::string(tkl::TrimField(platform::fromQt(text))); }

}  // namespace

int TFloatEdit::MaxLength() const {
    if (!hasKind_ || (kind_.smallest == 0.0 && kind_.largest == 0.0)) return 0;
    if (!std::isfinite(kind_.smallest) || !std::isfinite(kind_.largest)) return 0;
    return tkl::WidestNumberText(kind_.smallest, kind_.largest, kind_.whole ? 0 : std::max(decimals_, kind_.decimals));
}

std::optional<std::string> TFloatEdit::TooLongRefusal() const {
    const int most = MaxLength();
    const std::string typed = Trimmed(text());
    if (most <= 0 || static_cast<int>(typed.size()) <= most) return std::nullopt;
    return TooLongText(FieldName(this), typed, most, kind_.name);
}

std::optional<std::string> TFloatEdit::FinerRefusal() const {
    if (rounds_) return std::nullopt;
    const std::string typed = Trimmed(text());
    const std::optional<long long> decimals = tkl::TypedDecimals(typed);
    if (!decimals || *decimals <= decimals_) return std::nullopt;
    return FinerText(kind_.name, typed, FieldName(this), decimals_, kind_.unit);
}

std::optional<std::string> TFloatEdit::ValueRefusal() const {
    const std::optional<double> value = TypedValue();
    if (!value) return std::nullopt;
    const std::string typed = Trimmed(text());
    const bool inField = !hasRange_ || (*value >= minimum_ && *value <= maximum_);
    const auto outsideField = [&] {
        return OutsideFieldText(kind_.name, typed, FieldName(this), tkl::FormatNumber(minimum_, decimals_, false),
                                tkl::FormatNumber(maximum_, decimals_, false), kind_.unit);
    };
    // A field with a range of its own names that range alone, whichever end the value
    // passes: the kind's wider range is no range the field takes, and one field
    // speaking of two ranges leaves the user to guess which holds. (A field whose range
    // is its kind's says it in the kind's words, as every field of the kind does; so
    // does a kind without ends, whose own words say the one range it has.)
    const bool kindHasEnds = !(kind_.smallest == 0.0 && kind_.largest == 0.0);
    const bool ownRange = hasRange_ && kindHasEnds && !(minimum_ == kind_.smallest && maximum_ == kind_.largest);
    if (ownRange && !inField) return outsideField();
    // A whole-number kind's value between its ends but not whole is refused for its
    // decimals: it lies inside the range, so words of a value outside it would be wrong.
    const bool inKind = kindHasEnds && *value >= kind_.smallest && *value <= kind_.largest;
    if (kind_.whole && std::isfinite(*value) && *value != std::floor(*value) && inKind)
        return FinerText(kind_.name, typed, FieldName(this), 0, kind_.unit);
    if (kind_.refusal)
        if (std::optional<std::string> words = kind_.refusal(*value, typed)) return words;
    if (!inField) return outsideField();
    if (std::optional<std::string> words = FinerRefusal()) return words;
    return TooLongRefusal();
}

std::optional<std::string> TFloatEdit::UnusualValueQuestion() const {
    if (!kind_.unusual || text() == confirmed_) return std::nullopt;
    const std::optional<double> value = TypedValue();
    if (!value || ValueRefusal()) return std::nullopt;
    return kind_.unusual(*value);
}

int TFloatUpDown::ToPosition(double steps) {
    const double rounded = steps > 0 ? steps + 0.5 : steps - 0.5;
    if (!(rounded < static_cast<double>(kMaxPosition))) return kMaxPosition;  // also NaN
    if (rounded < -static_cast<double>(kMaxPosition)) return -kMaxPosition;
    return static_cast<int>(rounded);  // truncates toward zero
}

TFloatUpDown::TFloatUpDown(TFloatEdit* buddy, int id, double step, int decimals)
    : QWidget(buddy),
      buddy_(buddy),
      step_(step > 0 ? step : std::pow(10.0, -decimals)),
      decimals_(decimals),
      klokke_([] { return std::chrono::steady_clock::now(); }) {
    SetControlId(this, id);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto make = [this, layout](Qt::ArrowType arrow, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setIconSize(QSize(7, 7));
        // The press starts the held time; every repeat (and the release) moves as
        // many steps as the acceleration gives for the time held so far.
        connect(button, &QToolButton::pressed, this, [this, button] {
            if (!button->isDown() || trykket_ == std::chrono::steady_clock::time_point{}) trykket_ = klokke_();
        });
        connect(button, &QToolButton::released, this, [this, button] {
            if (!button->isDown()) QMetaObject::invokeMethod(this, [this] { trykket_ = {}; }, Qt::QueuedConnection);
        });
        connect(button, &QToolButton::clicked, this, [this, delta] {
            const auto holdt = trykket_ == std::chrono::steady_clock::time_point{} ? std::chrono::steady_clock::duration{}
                                                                                  : klokke_() - trykket_;
            DeltaPos(delta * StegEtter(holdt));
        });
        layout->addWidget(button);
        return button;
    };
    up_ = make(Qt::UpArrow, 1);
    down_ = make(Qt::DownArrow, -1);
}

int TFloatUpDown::StegEtter(std::chrono::steady_clock::duration holdt) const {
    int steg = 1;
    for (const Akselerasjon& a : akselerasjon_) {
        if (holdt < std::chrono::seconds(a.sekunder)) break;
        steg = a.steg;
    }
    return steg;
}

void TFloatUpDown::SetStep(double step) {
    if (step > 0) step_ = step;
}

void TFloatUpDown::SetRange(double minimum, double maximum, double step) {
    if (step > 0) step_ = step;
    low_ = ToPosition(minimum / step_);
    high_ = ToPosition(maximum / step_);
}

int TFloatUpDown::Position() const {
    const std::string text = platform::fromQt(buddy_->text().left(256));
    return ToPosition(tkl::ParseDouble(text, decimals_) / step_);
}

bool TFloatUpDown::DeltaPos(int d) {
    int p = Position();
    if (p < low_) {
        if (d < 1) return false;
        p = low_;
        d = 0;
    } else if (p > high_) {
        if (d >= 0) return false;
        p = high_;
        d = 0;
    } else if (d < 0 && static_cast<long long>(p) + d < low_) {
        if (p == low_) return false;
        d = low_ - p;
    } else if (d > 0 && static_cast<long long>(p) + d > high_) {
        if (p == high_) return false;
        d = high_ - p;
    }
    const double value = (static_cast<double>(p) + d) * step_;
    buddy_->setText(platform::toQt(tkl::FormatNumber(value, decimals_, true, 0)));
    return true;
}

TFloatSpinEdit::TFloatSpinEdit(QWidget* parent, int id, int width, int decimals, double step, int upDownId)
    : TFloatEdit(parent, id, width, decimals), upDown_(new TFloatUpDown(this, upDownId, step, decimals)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextMargins(0, 0, UpDownWidth(), 0);
}

void TFloatSpinEdit::SetRange(double minimum, double maximum, double step) {
    upDown_->SetRange(minimum, maximum, step);
    SetFieldRange(minimum, maximum);
}

void TFloatSpinEdit::EnableWindow(bool enable) {
    setEnabled(enable);
    upDown_->setEnabled(enable);
}

int TFloatSpinEdit::UpDownWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

QSize TFloatSpinEdit::sizeHint() const {
    QSize s = TFloatEdit::sizeHint();
    return {s.width() + UpDownWidth(), s.height()};
}

QSize TFloatSpinEdit::minimumSizeHint() const {
    QSize s = TFloatEdit::minimumSizeHint();
    return {s.width() + UpDownWidth(), s.height()};
}

void TFloatSpinEdit::resizeEvent(QResizeEvent* event) {
    TFloatEdit::resizeEvent(event);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int w = UpDownWidth();
    upDown_->setGeometry(width() - frame - w, frame, w, height() - 2 * frame);
}

void TFloatSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (isEnabled() && !isReadOnly()) upDown_->DeltaPos(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    TFloatEdit::keyPressEvent(event);
}

}  // namespace tkl::owl
