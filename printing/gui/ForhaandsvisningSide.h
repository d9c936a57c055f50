#pragma once
// The page window of the print preview: one page of one drawing, drawn as the
// printer draws it into a cached image (Sidebilde.h).
//
// TPreviewPageExt adds the zoom: while the left button holds the page it is shown
// twice as large around the cursor and follows the cursor; I or numeric-pad plus
// and the right button zoom in further, O, U or numeric-pad minus out; releasing
// the button brings the page home. Moves are animated in three steps 50 ms apart
// when the last full paint took less than 50 ms (a fast page), else the page jumps.
// ForhaandsvisningVindu::Side adds the right click: on the title block it posts
// the title-block command (2923), anywhere else the drawing's options (2905).
//
// Rectangles are in the parent's coordinates, (left, top, right, bottom) as QRect
// holds them (right and bottom inclusive in QRect; here they are kept as the
// exclusive edges, QRect(QPoint, QPoint(right - 1, bottom - 1))).

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class Utskrift;

class TPreviewPageExt : public QWidget {
public:
    using Klokke = std::function<std::uint32_t()>;

    // The window of page n of the job, a child of parent. The page is drawn for the
    // job's printer of the moment (the printer list may be refreshed meanwhile).
    TPreviewPageExt(QWidget* parent, Utskrift& jobb, int side);
    ~TPreviewPageExt() override;

    int GiSide() const { return side_; }
    // Shows another page (repaints).
    void SettSide(int side);
    // While set, the window paints nothing (the preview sets it while it prints).
    void SettMalingSperret(bool sperret);
    bool MalingSperret() const { return malingSperret_; }

    bool IsZooming() const { return zoom_.zooming != 0; }
    bool Animerer() const { return zoom_.steg != 0; }
    // The milliseconds the last full paint took; 1000 before the first.
    std::uint32_t SisteMaletid() const { return zoom_.sisteMaletid; }
    QRect GiMaal() const { return zoom_.maal; }
    QRect GiHjem() const { return zoom_.hjem; }

    virtual void ZoomAt(QPoint punkt, bool ut);
    virtual void MoveToTarget();
    // One step of the animation (timer 1 of 50 ms).
    void AnimasjonsSteg();

    // The clock that times the paints (steady milliseconds); tests give their own.
    void SettKlokke(Klokke klokke) { klokke_ = std::move(klokke); }
    // The error of the last page drawn, empty when it was drawn.
    const std::string& GiFeil() const { return feil_; }
    // Forgets the cached page (after the drawing changed).
    void Oppdater();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    virtual void HoeyreKlikk(QPoint punkt);

    Utskrift& jobb_;

private:
    struct Zoom {
        int zooming = 0;
        QRect hjem;
        QRect fra;
        QRect maal;
        QPoint grep;
        int steg = 0;
        std::uint32_t sisteMaletid = 1000;
    };
    void Flytt(const QRect& r);

    int side_;
    QPoint sistePunkt_;
    bool malingSperret_ = false;
    Zoom zoom_;
    int timer_ = 0;
    Klokke klokke_;
    QImage bilde_;
    int bildeSide_ = 0;
    std::string feil_;
};

namespace forhaandsvisning {

class Side : public TPreviewPageExt {
public:
    // kommando: posts a command to the preview (2923 or 2905).
    Side(QWidget* parent, Utskrift& jobb, int side, std::function<void(int)> kommando);

    // Whether a point of the window falls on the drawing's title block.
    bool PaaTittelfelt(QPoint punkt) const;

protected:
    void HoeyreKlikk(QPoint punkt) override;

private:
    std::function<void(int)> kommando_;
};

}  // namespace forhaandsvisning
