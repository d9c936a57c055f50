#pragma once
// Numeric edit fields of the dialogs: an edit that leaves F1 to its dialog, an
// edit holding one number with a fixed number of decimals, and that edit with an
// up-down button that steps the value within a range.
//
// Numbers are shown with tkl::FormatNumber and read as typed (tkl::ParseTypedDecimal),
// so a decimal comma is accepted. A field shows what is stored to its decimals, and
// gives back what is stored unless the user typed: a dialog opened and closed with
// OK, its fields untouched, hands the model back the very values it showed, never
// their rounded forms. A value typed with more decimals than the field has, or
// outside the field's own range (a spin edit's), is refused in words by the dialogs'
// number check (NumberFields.h), never rounded or cut to what the field keeps. A
// field whose user wants a finer value rounded says so (SetRounding); it is the
// exception.

#include <QLineEdit>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QToolButton;

namespace tkl::owl {

class TEditWithHelp : public QLineEdit {
public:
    // The edit never cuts what is typed or set: how much text it holds is its kind's
    // to say (TextFields.h), refused in words past it.
    TEditWithHelp(QWidget* parent, int id);

protected:
    // F1 goes to the dialog (which shows its help); every other key is the edit's.
    void keyPressEvent(QKeyEvent* event) override;
};

class TFloatEdit : public TEditWithHelp {
public:
    // `width` is the number of characters before the decimals the dialog lays the
    // field out for. What text the field holds is its kind's to say (MaxLength): the
    // edit itself never cuts a text.
    TFloatEdit(QWidget* parent, int id, int width, int decimals);

    // Shows the value to the field's decimals and keeps it, to be given back as it is
    // while the text stays as shown.
    virtual void SetValue(double value);
    // Value() while untouched; typed, the text read at the field's decimals (0: none).
    virtual double GetValue() const;
    // What the field gives back: the value SetValue kept while the text is what it
    // showed; else the number typed (TypedValue). Nothing for a blank field or one
    // that holds no number. Every dialog reads its number fields through this.
    std::optional<double> Value() const;
    // Whether the text is other than what SetValue showed (typed, stepped, cleared or
    // set by other means), or no value was ever set.
    bool Typed() const;
    // A model value the field shows in a unit of its own (a fall kept as a fraction
    // and shown in per mille, a scale kept as 1/n and shown as n): `shown` is set as
    // SetValue sets it, and ModelValue gives back `kept` itself while the field is
    // untouched, so that no unit's round trip changes what the model holds.
    void SetModelValue(double kept, double shown);
    // What SetModelValue kept while the field is untouched, else `fromField` of
    // Value(); nothing for a blank field or one that holds no number.
    std::optional<double> ModelValue(const std::function<double(double)>& fromField) const;

    int Width() const { return width_; }
    int Decimals() const { return decimals_; }

    // What the field's value may be: the words that refuse a value outside it,
    // quoting the text as typed (`typed`, without the blanks around it), or nothing
    // for a value the field takes. The dialogs' number check (NumberFields.h) runs it
    // on the field's number before any dialog reads it.
    using ValueCheck = std::function<std::optional<std::string>(double value, const std::string& typed)>;
    // A question about a value the field takes, or nothing.
    using ValueQuestion = std::function<std::optional<std::string>(double)>;

    // The kind of number the field holds (a station, a height, a scale, a dimension
    // in mm, ...): every number field of a dialog has one. The kinds and their
    // ranges belong to the model; a field only runs them.
    struct Kind {
        std::string name;      // the kind's words ("profilnummeret"), naming it in a refusal
        ValueCheck refusal;    // words refusing a value outside the kind's range
        ValueQuestion unusual; // a question for a value in range that a road seldom has
        bool whole = false;    // only whole numbers: the typed value is checked, never rounded first
        // The ends of the kind's range in the field's unit, from which the field's
        // width comes (MaxLength); both 0 where the kind gives none.
        double smallest = 0.0;
        double largest = 0.0;
        // The most decimals a value of the kind is shown with anywhere in the program
        // (a length on a sheet in hundredths of a millimetre, as a pen's width), so
        // that a field showing fewer still holds every value of its kind as typed.
        int decimals = 0;
        // Written after a value of the kind in the words of a refusal ("" or " mm").
        std::string unit;
    };
    void SetKind(Kind kind);
    bool HasKind() const { return hasKind_; }
    const Kind& GetKind() const { return kind_; }

    // The most characters the field's text may have: as many as the widest value of
    // its kind takes, written with the decimals its kind shows or the field's, the
    // more of them (sign, digits, point and decimals); 0 for no limit (a field of a
    // kind without ends). A longer text is refused in words (ValueRefusal), never cut.
    int MaxLength() const;
    // The words refusing a text longer than MaxLength, quoting it.
    std::optional<std::string> TooLongRefusal() const;

    // A field that rounds a value finer than its decimals to them, for the rare field
    // whose user wants that; every other field refuses such a value in words, since
    // its decimals are what it and the value's stored form keep.
    void SetRounding(bool rounds) { rounds_ = rounds; }
    bool Rounds() const { return rounds_; }
    // The range the field itself keeps, narrower than its kind's (what the value's
    // place in the model holds: a page number from 1 to 999): a value outside it is
    // refused in words. The ends are taken as the field shows them, at its decimals.
    void SetFieldRange(double minimum, double maximum);
    bool HasFieldRange() const { return hasRange_; }
    double FieldMinimum() const { return minimum_; }
    double FieldMaximum() const { return maximum_; }

    // The number the field's text holds: as typed, or for a field that rounds,
    // rounded to its decimals; nothing for a blank field or one that holds no number.
    // The checks run on it; a dialog reads Value().
    std::optional<double> TypedValue() const;
    // The check's words for the number the field holds now: outside the field's own
    // range (where it has one, that range alone is named), not whole where its kind
    // takes whole numbers only, outside its kind's range, finer than the field keeps,
    // or a text longer than the field holds; nothing for a blank field, one that holds
    // no number (refused as such) or a number it takes.
    std::optional<std::string> ValueRefusal() const;
    // The words refusing the field's number for decimals the field does not keep, or
    // nothing (for a field that rounds, always nothing).
    std::optional<std::string> FinerRefusal() const;
    // The kind's question for the number the field holds now, when it is in range
    // but unusual and the user has not yet said yes to this text; else nothing.
    std::optional<std::string> UnusualValueQuestion() const;
    // The user said yes to the field's present text: not asked again about it.
    void ConfirmUnusualValue() { confirmed_ = text(); }

private:
    int width_;
    int decimals_;
    Kind kind_;
    bool hasKind_ = false;
    bool rounds_ = false;
    bool hasRange_ = false;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    QString confirmed_;
    // What SetValue kept and the text it showed for it; and the model's own value
    // behind it, where SetModelValue gave one.
    std::optional<double> stored_;
    QString shown_;
    std::optional<double> kept_;
};

class TFloatSpinEdit;

// The up-down button of a spin edit. Its position is the buddy's value in whole
// steps; a click or arrow key moves it and writes the new value into the buddy.
class TFloatUpDown : public QWidget {
public:
    static constexpr int kMaxPosition = 2147483647;

    // A step of 0 or less steps by one unit of the last decimal.
    TFloatUpDown(TFloatEdit* buddy, int id, double step, int decimals);

    virtual void SetStep(double step);
    virtual void SetRange(double minimum, double maximum, double step);

    double Step() const { return step_; }
    int Decimals() const { return decimals_; }
    int Low() const { return low_; }
    int High() const { return high_; }

    // The buddy's value in whole steps, rounded half away from zero and clamped.
    int Position() const;
    // One click: d = +1 up, -1 down. Brings a value outside the range back to the
    // nearest end, never moves past an end. False when the change is refused.
    bool DeltaPos(int delta);

    // Acceleration of a held button: after `sekunder` seconds held, each repeat
    // moves `steg` steps (entries in rising order of seconds; the first one that
    // has not been reached yet ends the search). Without entries every repeat
    // moves one step.
    struct Akselerasjon {
        int sekunder;
        int steg;
    };
    void SetAccel(std::vector<Akselerasjon> tabell) { akselerasjon_ = std::move(tabell); }
    const std::vector<Akselerasjon>& GetAccel() const { return akselerasjon_; }
    // The clock that measures how long a button is held (steady clock unless
    // replaced, as tests do).
    using Klokke = std::function<std::chrono::steady_clock::time_point()>;
    void SetClock(Klokke klokke) { klokke_ = std::move(klokke); }
    // Steps of one repeat after the button has been held that long.
    int StegEtter(std::chrono::steady_clock::duration holdt) const;
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    // Whole steps of a value: rounded half away from zero, clamped to the range
    // of the control.
    static int ToPosition(double steps);

private:
    TFloatEdit* buddy_;
    double step_;
    int decimals_;
    int low_ = -kMaxPosition;
    int high_ = kMaxPosition;
    QToolButton* up_;
    QToolButton* down_;
    std::vector<Akselerasjon> akselerasjon_;
    Klokke klokke_;
    std::chrono::steady_clock::time_point trykket_{};
};

class TFloatSpinEdit : public TFloatEdit {
public:
    TFloatSpinEdit(QWidget* parent, int id, int width, int decimals, double step, int upDownId);

    // The up-down's range, which is the field's own too (SetFieldRange): a value
    // typed outside it is refused as one the arrows cannot reach.
    virtual void SetRange(double minimum, double maximum, double step);
    // The edit and its up-down together.
    void EnableWindow(bool enable);

    TFloatUpDown* UpDown() const { return upDown_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int UpDownWidth() const;
    TFloatUpDown* upDown_;
};

}  // namespace tkl::owl
