/*
 * Keeps the class tags as two macro lists, each of which takes the name of another macro and
 * applies it to its entries, so one list can produce different code at each use. Here they are
 * expanded into string constants in Persistent::tags; ClassTags.cpp expands them again into rows
 * of ClassTagEntry, which StartUpOrder and TagsWithoutCreator hand out as spans. The order of the
 * first list is data: StartUpPosition returns an entry's index in it, so inserting an entry in the
 * middle moves those after it up by one. Nothing here changes at run time, so the functions can be
 * called in any order.
 */
#pragma once
// Every class tag of the program's files, and the fixed order in which the classes
// are registered at start-up (see Registration.h for how a class gets registered).
//
// A tag is four bytes: upper-case ASCII letters and digits, except "H\xD8RB" whose
// second byte is 0xD8 (the letter O with stroke in Windows-1252). A class names the
// constant here in its declaration line (core/persistent/ClassDeclaration.h), which
// makes its tag string from it:
//
//   class Horisontalkurvatur : ... {
//   public:
//       TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::HKRV, 2)
//
// Each tag and its class are written once, in the two lists below; the named
// constants and the tables of ClassTags.cpp are made from them. A list entry is
// X(name, class): the tag is spelled like its name. The one tag that no name can
// spell is SPELLED(name, tag, class).

#include <span>
#include <string_view>

// Classes with a creator, in start-up order: the non-command classes first, then
// the undoable table commands element type by element type (add, change, delete,
// then that type's further commands).
#define TAVO_CLASSES_WITH_CREATOR(X) \
    X(BDLD, "BordybdeLagskille") \
    X(BDPT, "BordybdeLagskillePunkt") \
    X(KALD, "KartLagskille") \
    X(KAPT, "KartLagskillePunkt") \
    X(EKST, "Tavo::ProsjektTilstand") \
    X(OLPA, "OpprettLedning::Parametre") \
    X(NILD, "NivellementLagskille") \
    X(NIPT, "NivellementLagskillePunkt") \
    X(KTKT, "AdmInfo::Kontakt") \
    X(ADMI, "AdmInfo") \
    X(SKLD, "SkraamaalLagskille") \
    X(SKPT, "SkraamaalLagskillePunkt") \
    X(HKRL, "hkurv::Rettlinje") \
    X(HKSB, "hkurv::Sirkelbue") \
    X(HKKL, "hkurv::Klotoide") \
    X(ELEM, "HKElement") \
    X(HKRV, "Horisontalkurvatur") \
    X(HKMO, "HorisontalkurvaturHandling::Memento") \
    X(CHKF, "HorisontalkurvaturHandling::BeregnSirkelbue") \
    X(CHKP, "HorisontalkurvaturHandling::BeregnProfilnummer") \
    X(CHKK, "HorisontalkurvaturHandling::BeregnKoordinater") \
    X(HKTG, "HorisontalkurvaturTegner") \
    X(HKES, "HorisontalkurvaturVinduEgenskaper") \
    X(HPTG, "HorisontalplanTegner") \
    X(HPES, "HorisontalplanVinduEgenskaper") \
    X(PTI2, "PunktInt") \
    X(PTI3, "PunktInt3") \
    X(KOTE, "Kart::Hoeydekurve") \
    X(HKUR, "Kart::Terrenglinje") \
    X(KART, "Kart") \
    X(KATG, "KartTegner") \
    X(KOTG, "KonstruksjonTegner") \
    X(LATG, "LagTegner") \
    X(LKTG, "KorrigertLagskilleTegner") \
    X(SJTG, "PlanumTegner") \
    X(KPTG, "KonstruksjonsprofilTegner") \
    X(SLTG, "SkillelinjeTegner") \
    X(KLTG, "KonstruertLagTegner") \
    X(FLTG, "FjellLagTegner") \
    X(TVTG, "TverrflateTegner") \
    X(LDNK, "Ledningsknekk") \
    X(LEDN, "Ledning") \
    X(LDNR, "Ledninger") \
    X(LETG, "LedningTegner") \
    X(LGTG, "LedningerTegner") \
    X(LPTG, "LengdeprofilTegner") \
    X(LPES, "LengdeprofilVinduEgenskaper") \
    X(KFAK, "Massebalanse::Korreksjonsfaktorer") \
    X(VEGS, "Normalprofil::Parametre::Side_") \
    X(NRMP, "Normalprofil::Parametre") \
    X(VEGD, "Normalprofil") \
    X(CNSP, "NormalprofilHandling::SettParameter") \
    X(CNNY, "NormalprofilHandling::Ny") \
    X(CNOR, "NormalprofilHandling::Opprydding") \
    X(CNSU, "NormalprofilHandling::SettUtstrekning") \
    X(VPAR, "Normalprofil::Parameter") \
    X(CPSA, "ParsellHandling::SettAdmInfo") \
    X(CPAK, "ParsellHandling::SettKorreksjonsfaktorer") \
    X(CPTP, "ParsellHandling::Tverrprofilering") \
    X(CPIM, "ParsellHandling::Import") \
    X(SIDF, "Sideforskyvning") \
    X(PRIN, "Profilinndeling") \
    X(RNGN, "RutenettGenerator") \
    X(RNTG, "RutenettTegner") \
    X(RSTG, "RutenettSystemTegner") \
    X(STKR, "Stikkrenne") \
    X(STRR, "Stikkrenner") \
    X(SRTG, "StikkrenneTegner") \
    X(GVES, "GrafiskVindu::Egenskaper") \
    X(TGNR, "Tegner") \
    X(FYLL, "Fyll") \
    X(PENN, "Penn") \
    X(FONT, "Skrift") \
    X(WALD, "WaterstangLagskille") \
    X(WAPT, "WaterstangLagskillePunkt") \
    X(MSTK, "Maalestokk") \
    X(XYMS, "XYMaalestokk") \
    X(MSCA, "MaalestokkCache") \
    X(UTTG, "UtskriftTegner") \
    X(UTSK, "Utskrift") \
    X(TITF, "UtskriftInfo") \
    X(UTSB, "UtskriftBatch") \
    X(TFTG, "TittelfeltTegner") \
    X(TPUT, "TverrprofilUtskriftTegner") \
    X(TPUS, "TverrprofilUtskrift") \
    X(LERB, "LedningRubrikk") \
    X(LGRB, "LedningerRubrikk") \
    X(SRRB, "StikkrenneRubrikk") \
    X(LPUT, "LengdeprofilUtskriftTegner") \
    X(LPUS, "LengdeprofilUtskrift") \
    X(LPRB, "LengdeprofilRubrikk") \
    X(TFRB, "TverrfallRubrikk") \
    X(THRB, "TerrengHoeydeRubrikk") \
    X(SHRB, "KonstruksjonHoeydeRubrikk") \
    X(BURB, "BreddeutvidelseRubrikk") \
    X(HKRB, "HorisontalkurvaturRubrikk") \
    X(VKRB, "VertikalkurvaturRubrikk") \
    X(OBRB, "OverbygningRubrikk") \
    X(HPUT, "HorisontalplanUtskriftTegner") \
    X(HPUS, "HorisontalplanUtskrift") \
    X(LTPR, "EnkeltTverrprofil") \
    X(TVPR, "Tverrprofil") \
    X(CTSL, "TverrprofilHandling::SettLagskille") \
    X(CTSM, "TverrprofilHandling::SettLagskille::Memento") \
    X(CTSH, "TverrprofilHandling::SettVerdi<TverrprofilHandling::HoeydeTraits>") \
    X(CTSD, "TverrprofilHandling::SettVerdi<TverrprofilHandling::DybdeTraits>") \
    X(TPTG, "TverrprofilTegner") \
    X(LTTG, "EnkeltTverrprofilTegner") \
    X(TPES, "TverrprofilVinduEgenskaper") \
    X(VARR, "Vindusarrangement") \
    X(CMAC, "Action::Macro") \
    X(CHST, "Action::History") \
    X(VKTR, "PersistentVektor") \
    X(PKT3, "PersistentPunkt3") \
    X(LINJ, "PersistentLinje") \
    X(VARI, "VariabelDoc") \
    X(FVAR, "FlatVariabelDoc") \
    X(IVAR, "InterpolertVariabelDoc") \
    X(VPTG, "VegprofilTegner") \
    X(VKRV, "Vertikalkurvatur") \
    X(CVKH, "VertikalkurvaturHandling::Hoeydeforskyv") \
    X(CVKF, "VertikalkurvaturHandling::FlyttTangent") \
    X(CVKG, "VertikalkurvaturHandling::EndreStigning") \
    X(VKTG, "VertikalkurvaturTegner") \
    X(VKES, "VertikalkurvaturVinduEgenskaper") \
    X(VVPT, "Vinkelpunkt") \
    X(CHKT, "TabellHandling::TilfoeyElement<hkurv::Element, TabellHandling::Redigering<hkurv::Element, TabellHandling::DynamicMemento<hkurv::Element>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<hkurv::Element>>") \
    X(CHKE, "TabellHandling::EndreElement<hkurv::Element, TabellHandling::Redigering<hkurv::Element, TabellHandling::DynamicMemento<hkurv::Element>>::EndreElementTraits, TabellHandling::DynamicMemento<hkurv::Element>>") \
    X(CHKS, "TabellHandling::SlettElement<hkurv::Element, TabellHandling::Redigering<hkurv::Element, TabellHandling::DynamicMemento<hkurv::Element>>::SlettElementTraits, TabellHandling::DynamicMemento<hkurv::Element>>") \
    X(CLKT, "TabellHandling::TilfoeyElement<Ledningsknekk, TabellHandling::Redigering<Ledningsknekk, TabellHandling::DynamicMemento<Ledningsknekk>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Ledningsknekk>>") \
    X(CLKE, "TabellHandling::EndreElement<Ledningsknekk, TabellHandling::Redigering<Ledningsknekk, TabellHandling::DynamicMemento<Ledningsknekk>>::EndreElementTraits, TabellHandling::DynamicMemento<Ledningsknekk>>") \
    X(CLKS, "TabellHandling::SlettElement<Ledningsknekk, TabellHandling::Redigering<Ledningsknekk, TabellHandling::DynamicMemento<Ledningsknekk>>::SlettElementTraits, TabellHandling::DynamicMemento<Ledningsknekk>>") \
    X(CLET, "TabellHandling::TilfoeyElement<Ledning, TabellHandling::Redigering<Ledning, TabellHandling::DynamicMemento<Ledning>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Ledning>>") \
    X(CLEE, "TabellHandling::EndreElement<Ledning, TabellHandling::Redigering<Ledning, TabellHandling::DynamicMemento<Ledning>>::EndreElementTraits, TabellHandling::DynamicMemento<Ledning>>") \
    X(CLES, "TabellHandling::SlettElement<Ledning, TabellHandling::Redigering<Ledning, TabellHandling::DynamicMemento<Ledning>>::SlettElementTraits, TabellHandling::DynamicMemento<Ledning>>") \
    X(CLEF, "TabellHandling::FlyttElement<Ledninger, LedningerHandling::FlyttTraits>") \
    X(CLEK, "LedningerHandling::KopierElement") \
    X(CPIT, "TabellHandling::TilfoeyElement<Tverrprofil, TabellHandling::Redigering<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Tverrprofil>>") \
    X(CPIE, "TabellHandling::EndreElement<Tverrprofil, TabellHandling::Redigering<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>::EndreElementTraits, TabellHandling::DynamicMemento<Tverrprofil>>") \
    X(CPIS, "TabellHandling::SlettElement<Tverrprofil, TabellHandling::Redigering<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>::SlettElementTraits, TabellHandling::DynamicMemento<Tverrprofil>>") \
    X(CSRT, "TabellHandling::TilfoeyElement<Stikkrenne, TabellHandling::Redigering<Stikkrenne, TabellHandling::DynamicMemento<Stikkrenne>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Stikkrenne>>") \
    X(CSRE, "TabellHandling::EndreElement<Stikkrenne, TabellHandling::Redigering<Stikkrenne, TabellHandling::DynamicMemento<Stikkrenne>>::EndreElementTraits, TabellHandling::DynamicMemento<Stikkrenne>>") \
    X(CSRS, "TabellHandling::SlettElement<Stikkrenne, TabellHandling::Redigering<Stikkrenne, TabellHandling::DynamicMemento<Stikkrenne>>::SlettElementTraits, TabellHandling::DynamicMemento<Stikkrenne>>") \
    X(CBPT, "TabellHandling::TilfoeyElement<BordybdeLagskillePunkt, TabellHandling::Redigering<BordybdeLagskillePunkt, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>") \
    X(CBPE, "TabellHandling::EndreElement<BordybdeLagskillePunkt, TabellHandling::Redigering<BordybdeLagskillePunkt, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>") \
    X(CBPS, "TabellHandling::SlettElement<BordybdeLagskillePunkt, TabellHandling::Redigering<BordybdeLagskillePunkt, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>") \
    X(CNPT, "TabellHandling::TilfoeyElement<NivellementLagskillePunkt, TabellHandling::Redigering<NivellementLagskillePunkt, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>") \
    X(CNPE, "TabellHandling::EndreElement<NivellementLagskillePunkt, TabellHandling::Redigering<NivellementLagskillePunkt, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>") \
    X(CNPS, "TabellHandling::SlettElement<NivellementLagskillePunkt, TabellHandling::Redigering<NivellementLagskillePunkt, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>") \
    X(CSPT, "TabellHandling::TilfoeyElement<SkraamaalLagskillePunkt, TabellHandling::Redigering<SkraamaalLagskillePunkt, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>") \
    X(CSPE, "TabellHandling::EndreElement<SkraamaalLagskillePunkt, TabellHandling::Redigering<SkraamaalLagskillePunkt, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>") \
    X(CSPS, "TabellHandling::SlettElement<SkraamaalLagskillePunkt, TabellHandling::Redigering<SkraamaalLagskillePunkt, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>") \
    X(CKPT, "TabellHandling::TilfoeyElement<KartLagskillePunkt, TabellHandling::Redigering<KartLagskillePunkt, TabellHandling::DynamicMemento<KartLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<KartLagskillePunkt>>") \
    X(CKPE, "TabellHandling::EndreElement<KartLagskillePunkt, TabellHandling::Redigering<KartLagskillePunkt, TabellHandling::DynamicMemento<KartLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<KartLagskillePunkt>>") \
    X(CKPS, "TabellHandling::SlettElement<KartLagskillePunkt, TabellHandling::Redigering<KartLagskillePunkt, TabellHandling::DynamicMemento<KartLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<KartLagskillePunkt>>") \
    X(CWPT, "TabellHandling::TilfoeyElement<WaterstangLagskillePunkt, TabellHandling::Redigering<WaterstangLagskillePunkt, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>") \
    X(CWPE, "TabellHandling::EndreElement<WaterstangLagskillePunkt, TabellHandling::Redigering<WaterstangLagskillePunkt, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>") \
    X(CWPS, "TabellHandling::SlettElement<WaterstangLagskillePunkt, TabellHandling::Redigering<WaterstangLagskillePunkt, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>") \
    X(CVAT, "TabellHandling::TilfoeyElement<VariabelPunkt, TabellHandling::Redigering<VariabelPunkt, TabellHandling::DynamicMemento<VariabelPunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<VariabelPunkt>>") \
    X(CVAE, "TabellHandling::EndreElement<VariabelPunkt, TabellHandling::Redigering<VariabelPunkt, TabellHandling::DynamicMemento<VariabelPunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<VariabelPunkt>>") \
    X(CVAS, "TabellHandling::SlettElement<VariabelPunkt, TabellHandling::Redigering<VariabelPunkt, TabellHandling::DynamicMemento<VariabelPunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<VariabelPunkt>>") \
    X(CVKT, "TabellHandling::TilfoeyElement<Vinkelpunkt, TabellHandling::Redigering<Vinkelpunkt, TabellHandling::DynamicMemento<Vinkelpunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>") \
    X(CVKE, "TabellHandling::EndreElement<Vinkelpunkt, TabellHandling::Redigering<Vinkelpunkt, TabellHandling::DynamicMemento<Vinkelpunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>") \
    X(CVKS, "TabellHandling::SlettElement<Vinkelpunkt, TabellHandling::Redigering<Vinkelpunkt, TabellHandling::DynamicMemento<Vinkelpunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>") \
    X(CVKR, "TabellHandling::EndreElement<Vinkelpunkt, VertikalkurvaturHandling::RadiusTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>") \
    X(CVKK, "TabellHandling::EndreElement<Vinkelpunkt, VertikalkurvaturHandling::KurvepunktTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>")

// Tags without a creator: base parts and headers that are only read where the
// reader asks for them.
#define TAVO_TAGS_WITHOUT_CREATOR(X, SPELLED) \
    X(TAVO, "the project file header (Parsell)") \
    X(PMCW, "ArrangertVindu") \
    X(CMND, "Action::Command") \
    X(HKEL, "hkurv::Element") \
    X(KURV, "Kart::Kurve") \
    X(RUBR, "Rubrikk") \
    X(AGRB, "AvgrensetRubrikk") \
    SPELLED(HOERB, "H\xD8" "RB", "HoeydeRubrikk") \
    X(CTMD, "TabellHandling::DynamicMemento<X>") \
    X(CHKB, "TabellHandling::Kommando (hkurv::Element)") \
    X(CLKB, "TabellHandling::Kommando (Ledningsknekk)") \
    X(CLEB, "TabellHandling::Kommando (Ledning)") \
    X(CPIB, "TabellHandling::Kommando (Tverrprofil)") \
    X(CSRB, "TabellHandling::Kommando (Stikkrenne)") \
    X(CBPB, "TabellHandling::Kommando (BordybdeLagskillePunkt)") \
    X(CNPB, "TabellHandling::Kommando (NivellementLagskillePunkt)") \
    X(CSPB, "TabellHandling::Kommando (SkraamaalLagskillePunkt)") \
    X(CKPB, "TabellHandling::Kommando (KartLagskillePunkt)") \
    X(CWPB, "TabellHandling::Kommando (WaterstangLagskillePunkt)") \
    X(CVAB, "TabellHandling::Kommando (VariabelPunkt)") \
    X(CVKB, "TabellHandling::Kommando (Vinkelpunkt)") \
    X(SKTB, "SkraamaalLagskilleTabell (older body)") \
    X(WATB, "WaterstangLagskilleTabell (older body)")

namespace Persistent::tags {

// #name turns the entry's first argument into text, so X(KALD, "KartLagskille") becomes a constant
// KALD that views the four bytes "KALD". The operand of # is not macro-expanded, but the
// identifier before the brace is: a macro called FONT, defined by a header included earlier, would
// change the constant's identifier and leave its text alone. The className is dropped here and
// accepted only because each entry passes it. Commas inside the long template names do no harm,
// since a string literal is one token and does not split into macro arguments. With inline, the
// including files share one constant.
#define TAVO_TAG_CONSTANT(name, className) inline constexpr std::string_view name{#name};
// The text comes from its own argument because #name would give "HOERB", five bytes, where the tag
// has four. The entry's "H\xD8" "RB" has no comma between its two literals, so it arrives as one
// argument and the compiler joins it into the bytes 48 D8 52 42 (hex). The view's length is
// counted up to the terminating NUL, so a spelled tag cannot contain a NUL byte. Comparison is by
// byte: the same letter in UTF-8 takes two bytes and would not match. Only the second list accepts
// SPELLED; the first has no parameter for it.
#define TAVO_SPELLED_TAG_CONSTANT(name, text, className) inline constexpr std::string_view name{text};
// Both lists expand into the same namespace, so a name repeated within a list or across the two is
// a redefinition and stops the build. To give the class of a tag without a creator its place in
// the start-up order, for example RUBR, its entry must therefore be moved, not copied. The check
// covers names only: a spelled text equal to another tag, or the same class text given twice,
// still compiles. No semicolon follows the lists because each expanded entry brings its own. The
// helper macros are undefined afterwards, but the list macros must stay defined, since
// ClassTags.cpp expands them with helpers of its own.
TAVO_CLASSES_WITH_CREATOR(TAVO_TAG_CONSTANT)
TAVO_TAGS_WITHOUT_CREATOR(TAVO_TAG_CONSTANT, TAVO_SPELLED_TAG_CONSTANT)
#undef TAVO_TAG_CONSTANT
#undef TAVO_SPELLED_TAG_CONSTANT

// "PARS" is no class tag: it is the reference text that names the project document.

}  // namespace Persistent::tags

namespace Persistent {

// One row of either table, filled by position as {tags::name, className}, so the order of the two
// members matters. Both have the same type: if they were swapped here alone, the tables would
// still compile, but StartUpPosition would compare tags with class names and return -1 for each
// tag. The members view string literals, so a row owns nothing, copying it copies no text, and a
// copy stays valid without the table. The tables are constexpr, so any member added must have a
// type that can be built at compile time.
struct ClassTagEntry {
    // The key of the row. StartUpPosition compares it whole, by length and by byte, so case counts
    // and neither a prefix nor a padded tag matches: "KALD" is the third entry and gives 2, while
    // "kald", "KAL" and "KALD " with a trailing blank give -1. No tag occurs twice in the start-up
    // table, because a repeated entry would already have failed as a repeated constant, so the
    // first match found is the only one.
    std::string_view tag;
    // Descriptive text that the compiler does not compare with the class it names, so renaming a
    // class or changing its template arguments leaves this as it was until the list is edited. It
    // is not always a type name: TAVO has "the project file header (Parsell)", SKTB adds "(older
    // body)" to a name, and the rows from CHKB to CVKB put an element type in parentheses after
    // TabellHandling::Kommando. Code that needs a key should use the tag; the lookup here does not
    // read this member.
    std::string_view className;
};

// The 166 registered classes in the program's fixed registration order.
std::span<const ClassTagEntry> StartUpOrder();
// The tags that are never registered (their objects are read only where asked for).
std::span<const ClassTagEntry> TagsWithoutCreator();
// Position of a tag in StartUpOrder(), or -1.
int StartUpPosition(std::string_view tag);

}  // namespace Persistent
