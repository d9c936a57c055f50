#pragma once
// The about box: product name and version, the version line with the build marks,
// the legal notice and the special-build text, from the program's version
// constants. It serves as the box of "Om Tavo Oxa..." (run modally) and as the
// start-up splash (no caption, cut at the line 120, gone when its timer fires).
// "Systeminfo..." lists the modules the process has loaded (SystemInfoDlg).

#include "ui/gui/dialog/StandardDialog.h"

#include <string>

class QLabel;
class QTimer;
class QTreeWidget;

// What the version resource held.
struct Versjonsinfo {
    std::string produktnavn;
    std::string produktversjon;
    std::string filversjon;
    unsigned flaggmaske = 0;
    unsigned flagg = 0;
    std::string opphavsrett;
    std::string spesialversjon;

    // The program's own constants.
    static Versjonsinfo Programmets();
};

class AboutDlg : public StandardDialog {
public:
    enum Kontroll : int { kProdukt = 101, kVersjon = 102, kOpphavsrett = 103, kSpesial = 104, kLinje = 120,
                          kSysteminfo = 111 };

    // splashtid > 0: a splash that closes and deletes itself after that many ms.
    AboutDlg(QWidget* parent, int splashtid, int ressurs = 0, const Versjonsinfo& versjon = Versjonsinfo::Programmets());
    ~AboutDlg() override;

    void SetupWindow() override;
    void EvCommand(int id) override;
    // Timer 0 ends the splash; other ids are ignored.
    void EvTimer(int id);
    void CmSysteminfo();

    bool ErSplash() const { return splashtid_ > 0; }
    QTimer* Timer() const { return timer_; }
    QLabel* Tekst(int id) const;
    QWidget* Linje() const { return linje_; }

protected:
    // Controls below the line belong to the full box: the derived box adds its own.
    QWidget* Nedre() const { return nedre_; }

private:
    int splashtid_;
    Versjonsinfo versjon_;
    QLabel* produkt_;
    QLabel* versjonstekst_;
    QLabel* opphavsrett_;
    QLabel* spesial_;
    QWidget* linje_;
    QWidget* nedre_;
    QTimer* timer_ = nullptr;
};

// The main program's about box (9500): "Mer info..." opens the help at 1460; it has
// no OK button and closes with Escape or its close box.
class OmDialog : public AboutDlg {
public:
    static constexpr int kRessurs = 9500;
    static constexpr int kMerInfo = 151;
    static constexpr int kHjelpekontekst = 1460;

    OmDialog(QWidget* parent, int splashtid, const Versjonsinfo& versjon = Versjonsinfo::Programmets());
    void EvCommand(int id) override;
};

// The modules of the process (5201 "Systeminformasjon"), sorted by name.
class SystemInfoDlg : public StandardDialog {
public:
    static constexpr int kRessurs = 5201;
    static constexpr int kListe = 122;

    explicit SystemInfoDlg(QWidget* parent);
    void SetupWindow() override;
    QTreeWidget* Liste() const { return liste_; }

private:
    QTreeWidget* liste_;
};
