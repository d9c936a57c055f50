#pragma once
// The dialog edits of the vertical alignment that the window's commands and the
// drag handles share: each runs its dialog, acts only on OK, executes its command
// through the global history and explains a refusal (exclamation box with the
// edit's text under "Feil ved endring", or "Feil ved sletting"). They return
// whether the document changed.

#include <string>

class QWidget;
class Vertikalkurvatur;

namespace VertikalkurvaturRedigering {

// The words of a refused radius: its sign when the VPI refuses it for that
// (Vinkelpunkt::ErNegativRadius), else the text `tekst` of the edit.
std::string RadiusAvvist(double radius, int tekst);

// 4200 station and elevation of VPI i.
bool EndreVinkelpunkt(QWidget* parent, Vertikalkurvatur& k, int i);
// 4220 radius of VPI i.
bool EndreRadius(QWidget* parent, Vertikalkurvatur& k, int i);
// 4230 the curve start (start) or end of VPI i.
bool EndreKurvepunkt(QWidget* parent, Vertikalkurvatur& k, int i, bool start);
// 4210 the gradient of tangent i.
bool EndreStigning(QWidget* parent, Vertikalkurvatur& k, int i);
// 4215 tangent i raised, or the whole alignment.
bool Hoeydeforskyv(QWidget* parent, Vertikalkurvatur& k, int i);
// Deletes VPI i.
bool Slett(QWidget* parent, Vertikalkurvatur& k, int i);
// Adds a VPI (radius 0) at a world point; refusal 4209 / 4208.
bool Tilfoey(QWidget* parent, Vertikalkurvatur& k, double profilnummer, double hoeyde);

}  // namespace VertikalkurvaturRedigering
