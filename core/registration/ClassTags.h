#pragma once
// Every class tag of the program's files, and the fixed order in which the classes
// are registered at start-up (see Registration.h for how a class gets registered).
//
// A tag is four bytes: upper-case ASCII letters and digits, except "H\xD8RB" whose
// second byte is 0xD8 (the letter O with stroke in Windows-1252). A class makes its
// tag string from the constant here:
//
//   const std::string& Horisontalkurvatur::StaticTag() {
//       static const std::string tag(Persistent::tags::HKRV);
//       return tag;
//   }

#include <span>
#include <string_view>

namespace Persistent::tags {

// Classes with a creator, in start-up order.
inline constexpr std::string_view BDLD{"BDLD"};  // BordybdeLagskille
inline constexpr std::string_view BDPT{"BDPT"};  // BordybdeLagskillePunkt
inline constexpr std::string_view KALD{"KALD"};  // KartLagskille
inline constexpr std::string_view KAPT{"KAPT"};  // KartLagskillePunkt
inline constexpr std::string_view EKST{"EKST"};  // Tavo::ProsjektTilstand
inline constexpr std::string_view OLPA{"OLPA"};  // OpprettLedning::Parametre
inline constexpr std::string_view NILD{"NILD"};  // NivellementLagskille
inline constexpr std::string_view NIPT{"NIPT"};  // NivellementLagskillePunkt
inline constexpr std::string_view KTKT{"KTKT"};  // AdmInfo::Kontakt
inline constexpr std::string_view ADMI{"ADMI"};  // AdmInfo
inline constexpr std::string_view SKLD{"SKLD"};  // SkraamaalLagskille
inline constexpr std::string_view SKPT{"SKPT"};  // SkraamaalLagskillePunkt
inline constexpr std::string_view HKRL{"HKRL"};  // hkurv::Rettlinje
inline constexpr std::string_view HKSB{"HKSB"};  // hkurv::Sirkelbue
inline constexpr std::string_view HKKL{"HKKL"};  // hkurv::Klotoide
inline constexpr std::string_view ELEM{"ELEM"};  // HKElement
inline constexpr std::string_view HKRV{"HKRV"};  // Horisontalkurvatur
inline constexpr std::string_view HKMO{"HKMO"};  // HorisontalkurvaturHandling::Memento
inline constexpr std::string_view CHKF{"CHKF"};  // HorisontalkurvaturHandling::BeregnSirkelbue
inline constexpr std::string_view CHKP{"CHKP"};  // HorisontalkurvaturHandling::BeregnProfilnummer
inline constexpr std::string_view CHKK{"CHKK"};  // HorisontalkurvaturHandling::BeregnKoordinater
inline constexpr std::string_view HKTG{"HKTG"};  // HorisontalkurvaturTegner
inline constexpr std::string_view HKES{"HKES"};  // HorisontalkurvaturVinduEgenskaper
inline constexpr std::string_view HPTG{"HPTG"};  // HorisontalplanTegner
inline constexpr std::string_view HPES{"HPES"};  // HorisontalplanVinduEgenskaper
inline constexpr std::string_view PTI2{"PTI2"};  // PunktInt
inline constexpr std::string_view PTI3{"PTI3"};  // PunktInt3
inline constexpr std::string_view KOTE{"KOTE"};  // Kart::Hoeydekurve
inline constexpr std::string_view HKUR{"HKUR"};  // Kart::Terrenglinje
inline constexpr std::string_view KART{"KART"};  // Kart
inline constexpr std::string_view KATG{"KATG"};  // KartTegner
inline constexpr std::string_view KOTG{"KOTG"};  // KonstruksjonTegner
inline constexpr std::string_view LATG{"LATG"};  // LagTegner
inline constexpr std::string_view LKTG{"LKTG"};  // KorrigertLagskilleTegner
inline constexpr std::string_view SJTG{"SJTG"};  // PlanumTegner
inline constexpr std::string_view KPTG{"KPTG"};  // KonstruksjonsprofilTegner
inline constexpr std::string_view SLTG{"SLTG"};  // SkillelinjeTegner
inline constexpr std::string_view KLTG{"KLTG"};  // KonstruertLagTegner
inline constexpr std::string_view FLTG{"FLTG"};  // FjellLagTegner
inline constexpr std::string_view TVTG{"TVTG"};  // TverrflateTegner
inline constexpr std::string_view LDNK{"LDNK"};  // Ledningsknekk
inline constexpr std::string_view LEDN{"LEDN"};  // Ledning
inline constexpr std::string_view LDNR{"LDNR"};  // Ledninger
inline constexpr std::string_view LETG{"LETG"};  // LedningTegner
inline constexpr std::string_view LGTG{"LGTG"};  // LedningerTegner
inline constexpr std::string_view LPTG{"LPTG"};  // LengdeprofilTegner
inline constexpr std::string_view LPES{"LPES"};  // LengdeprofilVinduEgenskaper
inline constexpr std::string_view KFAK{"KFAK"};  // Massebalanse::Korreksjonsfaktorer
inline constexpr std::string_view VEGS{"VEGS"};  // Normalprofil::Parametre::Side_
inline constexpr std::string_view NRMP{"NRMP"};  // Normalprofil::Parametre
inline constexpr std::string_view VEGD{"VEGD"};  // Normalprofil
inline constexpr std::string_view CNSP{"CNSP"};  // NormalprofilHandling::SettParameter
inline constexpr std::string_view CNNY{"CNNY"};  // NormalprofilHandling::Ny
inline constexpr std::string_view CNOR{"CNOR"};  // NormalprofilHandling::Opprydding
inline constexpr std::string_view CNSU{"CNSU"};  // NormalprofilHandling::SettUtstrekning
inline constexpr std::string_view VPAR{"VPAR"};  // Normalprofil::Parameter
inline constexpr std::string_view CPSA{"CPSA"};  // ParsellHandling::SettAdmInfo
inline constexpr std::string_view CPAK{"CPAK"};  // ParsellHandling::SettKorreksjonsfaktorer
inline constexpr std::string_view CPTP{"CPTP"};  // ParsellHandling::Tverrprofilering
inline constexpr std::string_view SIDF{"SIDF"};  // Sideforskyvning
inline constexpr std::string_view PRIN{"PRIN"};  // Profilinndeling
inline constexpr std::string_view RNGN{"RNGN"};  // RutenettGenerator
inline constexpr std::string_view RNTG{"RNTG"};  // RutenettTegner
inline constexpr std::string_view RSTG{"RSTG"};  // RutenettSystemTegner
inline constexpr std::string_view STKR{"STKR"};  // Stikkrenne
inline constexpr std::string_view STRR{"STRR"};  // Stikkrenner
inline constexpr std::string_view SRTG{"SRTG"};  // StikkrenneTegner
inline constexpr std::string_view GVES{"GVES"};  // GrafiskVindu::Egenskaper
inline constexpr std::string_view TGNR{"TGNR"};  // Tegner
inline constexpr std::string_view FYLL{"FYLL"};  // Fyll
inline constexpr std::string_view PENN{"PENN"};  // Penn
inline constexpr std::string_view FONT{"FONT"};  // Skrift
inline constexpr std::string_view WALD{"WALD"};  // WaterstangLagskille
inline constexpr std::string_view WAPT{"WAPT"};  // WaterstangLagskillePunkt
inline constexpr std::string_view MSTK{"MSTK"};  // Maalestokk
inline constexpr std::string_view XYMS{"XYMS"};  // XYMaalestokk
inline constexpr std::string_view MSCA{"MSCA"};  // MaalestokkCache
inline constexpr std::string_view UTTG{"UTTG"};  // UtskriftTegner
inline constexpr std::string_view UTSK{"UTSK"};  // Utskrift
inline constexpr std::string_view TITF{"TITF"};  // UtskriftInfo
inline constexpr std::string_view UTSB{"UTSB"};  // UtskriftBatch
inline constexpr std::string_view TFTG{"TFTG"};  // TittelfeltTegner
inline constexpr std::string_view TPUT{"TPUT"};  // TverrprofilUtskriftTegner
inline constexpr std::string_view TPUS{"TPUS"};  // TverrprofilUtskrift
inline constexpr std::string_view LERB{"LERB"};  // LedningRubrikk
inline constexpr std::string_view LGRB{"LGRB"};  // LedningerRubrikk
inline constexpr std::string_view SRRB{"SRRB"};  // StikkrenneRubrikk
inline constexpr std::string_view LPUT{"LPUT"};  // LengdeprofilUtskriftTegner
inline constexpr std::string_view LPUS{"LPUS"};  // LengdeprofilUtskrift
inline constexpr std::string_view LPRB{"LPRB"};  // LengdeprofilRubrikk
inline constexpr std::string_view TFRB{"TFRB"};  // TverrfallRubrikk
inline constexpr std::string_view THRB{"THRB"};  // TerrengHoeydeRubrikk
inline constexpr std::string_view SHRB{"SHRB"};  // KonstruksjonHoeydeRubrikk
inline constexpr std::string_view BURB{"BURB"};  // BreddeutvidelseRubrikk
inline constexpr std::string_view HKRB{"HKRB"};  // HorisontalkurvaturRubrikk
inline constexpr std::string_view VKRB{"VKRB"};  // VertikalkurvaturRubrikk
inline constexpr std::string_view OBRB{"OBRB"};  // OverbygningRubrikk
inline constexpr std::string_view HPUT{"HPUT"};  // HorisontalplanUtskriftTegner
inline constexpr std::string_view HPUS{"HPUS"};  // HorisontalplanUtskrift
inline constexpr std::string_view LTPR{"LTPR"};  // EnkeltTverrprofil
inline constexpr std::string_view TVPR{"TVPR"};  // Tverrprofil
inline constexpr std::string_view CTSL{"CTSL"};  // TverrprofilHandling::SettLagskille
inline constexpr std::string_view CTSM{"CTSM"};  // TverrprofilHandling::SettLagskille::Memento
inline constexpr std::string_view CTSH{"CTSH"};  // TverrprofilHandling::SettVerdi<TverrprofilHandling::HoeydeTraits>
inline constexpr std::string_view CTSD{"CTSD"};  // TverrprofilHandling::SettVerdi<TverrprofilHandling::DybdeTraits>
inline constexpr std::string_view TPTG{"TPTG"};  // TverrprofilTegner
inline constexpr std::string_view LTTG{"LTTG"};  // EnkeltTverrprofilTegner
inline constexpr std::string_view TPES{"TPES"};  // TverrprofilVinduEgenskaper
inline constexpr std::string_view VARR{"VARR"};  // Vindusarrangement
inline constexpr std::string_view CMAC{"CMAC"};  // Action::Macro
inline constexpr std::string_view CHST{"CHST"};  // Action::History
inline constexpr std::string_view VKTR{"VKTR"};  // PersistentVektor
inline constexpr std::string_view PKT3{"PKT3"};  // PersistentPunkt3
inline constexpr std::string_view LINJ{"LINJ"};  // PersistentLinje
inline constexpr std::string_view VARI{"VARI"};  // VariabelDoc
inline constexpr std::string_view FVAR{"FVAR"};  // FlatVariabelDoc
inline constexpr std::string_view IVAR{"IVAR"};  // InterpolertVariabelDoc
inline constexpr std::string_view VPTG{"VPTG"};  // VegprofilTegner
inline constexpr std::string_view VKRV{"VKRV"};  // Vertikalkurvatur
inline constexpr std::string_view CVKH{"CVKH"};  // VertikalkurvaturHandling::Hoeydeforskyv
inline constexpr std::string_view CVKF{"CVKF"};  // VertikalkurvaturHandling::FlyttTangent
inline constexpr std::string_view CVKG{"CVKG"};  // VertikalkurvaturHandling::EndreStigning
inline constexpr std::string_view VKTG{"VKTG"};  // VertikalkurvaturTegner
inline constexpr std::string_view VKES{"VKES"};  // VertikalkurvaturVinduEgenskaper
inline constexpr std::string_view VVPT{"VVPT"};  // Vinkelpunkt
inline constexpr std::string_view CHKT{"CHKT"};  // TabellHandling::TilfoeyElement<hkurv::Element, TabellHandling::Redigering<hkurv::Element, TabellHandling::DynamicMemento<hkurv::Element>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<hkurv::Element>>
inline constexpr std::string_view CHKE{"CHKE"};  // TabellHandling::EndreElement<hkurv::Element, TabellHandling::Redigering<hkurv::Element, TabellHandling::DynamicMemento<hkurv::Element>>::EndreElementTraits, TabellHandling::DynamicMemento<hkurv::Element>>
inline constexpr std::string_view CHKS{"CHKS"};  // TabellHandling::SlettElement<hkurv::Element, TabellHandling::Redigering<hkurv::Element, TabellHandling::DynamicMemento<hkurv::Element>>::SlettElementTraits, TabellHandling::DynamicMemento<hkurv::Element>>
inline constexpr std::string_view CLKT{"CLKT"};  // TabellHandling::TilfoeyElement<Ledningsknekk, TabellHandling::Redigering<Ledningsknekk, TabellHandling::DynamicMemento<Ledningsknekk>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Ledningsknekk>>
inline constexpr std::string_view CLKE{"CLKE"};  // TabellHandling::EndreElement<Ledningsknekk, TabellHandling::Redigering<Ledningsknekk, TabellHandling::DynamicMemento<Ledningsknekk>>::EndreElementTraits, TabellHandling::DynamicMemento<Ledningsknekk>>
inline constexpr std::string_view CLKS{"CLKS"};  // TabellHandling::SlettElement<Ledningsknekk, TabellHandling::Redigering<Ledningsknekk, TabellHandling::DynamicMemento<Ledningsknekk>>::SlettElementTraits, TabellHandling::DynamicMemento<Ledningsknekk>>
inline constexpr std::string_view CLET{"CLET"};  // TabellHandling::TilfoeyElement<Ledning, TabellHandling::Redigering<Ledning, TabellHandling::DynamicMemento<Ledning>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Ledning>>
inline constexpr std::string_view CLEE{"CLEE"};  // TabellHandling::EndreElement<Ledning, TabellHandling::Redigering<Ledning, TabellHandling::DynamicMemento<Ledning>>::EndreElementTraits, TabellHandling::DynamicMemento<Ledning>>
inline constexpr std::string_view CLES{"CLES"};  // TabellHandling::SlettElement<Ledning, TabellHandling::Redigering<Ledning, TabellHandling::DynamicMemento<Ledning>>::SlettElementTraits, TabellHandling::DynamicMemento<Ledning>>
inline constexpr std::string_view CLEF{"CLEF"};  // TabellHandling::FlyttElement<Ledninger, LedningerHandling::FlyttTraits>
inline constexpr std::string_view CLEK{"CLEK"};  // LedningerHandling::KopierElement
inline constexpr std::string_view CPIT{"CPIT"};  // TabellHandling::TilfoeyElement<Tverrprofil, TabellHandling::Redigering<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Tverrprofil>>
inline constexpr std::string_view CPIE{"CPIE"};  // TabellHandling::EndreElement<Tverrprofil, TabellHandling::Redigering<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>::EndreElementTraits, TabellHandling::DynamicMemento<Tverrprofil>>
inline constexpr std::string_view CPIS{"CPIS"};  // TabellHandling::SlettElement<Tverrprofil, TabellHandling::Redigering<Tverrprofil, TabellHandling::DynamicMemento<Tverrprofil>>::SlettElementTraits, TabellHandling::DynamicMemento<Tverrprofil>>
inline constexpr std::string_view CSRT{"CSRT"};  // TabellHandling::TilfoeyElement<Stikkrenne, TabellHandling::Redigering<Stikkrenne, TabellHandling::DynamicMemento<Stikkrenne>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Stikkrenne>>
inline constexpr std::string_view CSRE{"CSRE"};  // TabellHandling::EndreElement<Stikkrenne, TabellHandling::Redigering<Stikkrenne, TabellHandling::DynamicMemento<Stikkrenne>>::EndreElementTraits, TabellHandling::DynamicMemento<Stikkrenne>>
inline constexpr std::string_view CSRS{"CSRS"};  // TabellHandling::SlettElement<Stikkrenne, TabellHandling::Redigering<Stikkrenne, TabellHandling::DynamicMemento<Stikkrenne>>::SlettElementTraits, TabellHandling::DynamicMemento<Stikkrenne>>
inline constexpr std::string_view CBPT{"CBPT"};  // TabellHandling::TilfoeyElement<BordybdeLagskillePunkt, TabellHandling::Redigering<BordybdeLagskillePunkt, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>
inline constexpr std::string_view CBPE{"CBPE"};  // TabellHandling::EndreElement<BordybdeLagskillePunkt, TabellHandling::Redigering<BordybdeLagskillePunkt, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>
inline constexpr std::string_view CBPS{"CBPS"};  // TabellHandling::SlettElement<BordybdeLagskillePunkt, TabellHandling::Redigering<BordybdeLagskillePunkt, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<BordybdeLagskillePunkt>>
inline constexpr std::string_view CNPT{"CNPT"};  // TabellHandling::TilfoeyElement<NivellementLagskillePunkt, TabellHandling::Redigering<NivellementLagskillePunkt, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>
inline constexpr std::string_view CNPE{"CNPE"};  // TabellHandling::EndreElement<NivellementLagskillePunkt, TabellHandling::Redigering<NivellementLagskillePunkt, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>
inline constexpr std::string_view CNPS{"CNPS"};  // TabellHandling::SlettElement<NivellementLagskillePunkt, TabellHandling::Redigering<NivellementLagskillePunkt, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<NivellementLagskillePunkt>>
inline constexpr std::string_view CSPT{"CSPT"};  // TabellHandling::TilfoeyElement<SkraamaalLagskillePunkt, TabellHandling::Redigering<SkraamaalLagskillePunkt, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>
inline constexpr std::string_view CSPE{"CSPE"};  // TabellHandling::EndreElement<SkraamaalLagskillePunkt, TabellHandling::Redigering<SkraamaalLagskillePunkt, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>
inline constexpr std::string_view CSPS{"CSPS"};  // TabellHandling::SlettElement<SkraamaalLagskillePunkt, TabellHandling::Redigering<SkraamaalLagskillePunkt, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<SkraamaalLagskillePunkt>>
inline constexpr std::string_view CKPT{"CKPT"};  // TabellHandling::TilfoeyElement<KartLagskillePunkt, TabellHandling::Redigering<KartLagskillePunkt, TabellHandling::DynamicMemento<KartLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<KartLagskillePunkt>>
inline constexpr std::string_view CKPE{"CKPE"};  // TabellHandling::EndreElement<KartLagskillePunkt, TabellHandling::Redigering<KartLagskillePunkt, TabellHandling::DynamicMemento<KartLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<KartLagskillePunkt>>
inline constexpr std::string_view CKPS{"CKPS"};  // TabellHandling::SlettElement<KartLagskillePunkt, TabellHandling::Redigering<KartLagskillePunkt, TabellHandling::DynamicMemento<KartLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<KartLagskillePunkt>>
inline constexpr std::string_view CWPT{"CWPT"};  // TabellHandling::TilfoeyElement<WaterstangLagskillePunkt, TabellHandling::Redigering<WaterstangLagskillePunkt, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>
inline constexpr std::string_view CWPE{"CWPE"};  // TabellHandling::EndreElement<WaterstangLagskillePunkt, TabellHandling::Redigering<WaterstangLagskillePunkt, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>
inline constexpr std::string_view CWPS{"CWPS"};  // TabellHandling::SlettElement<WaterstangLagskillePunkt, TabellHandling::Redigering<WaterstangLagskillePunkt, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<WaterstangLagskillePunkt>>
inline constexpr std::string_view CVAT{"CVAT"};  // TabellHandling::TilfoeyElement<VariabelPunkt, TabellHandling::Redigering<VariabelPunkt, TabellHandling::DynamicMemento<VariabelPunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<VariabelPunkt>>
inline constexpr std::string_view CVAE{"CVAE"};  // TabellHandling::EndreElement<VariabelPunkt, TabellHandling::Redigering<VariabelPunkt, TabellHandling::DynamicMemento<VariabelPunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<VariabelPunkt>>
inline constexpr std::string_view CVAS{"CVAS"};  // TabellHandling::SlettElement<VariabelPunkt, TabellHandling::Redigering<VariabelPunkt, TabellHandling::DynamicMemento<VariabelPunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<VariabelPunkt>>
inline constexpr std::string_view CVKT{"CVKT"};  // TabellHandling::TilfoeyElement<Vinkelpunkt, TabellHandling::Redigering<Vinkelpunkt, TabellHandling::DynamicMemento<Vinkelpunkt>>::TilfoeyElementTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>
inline constexpr std::string_view CVKE{"CVKE"};  // TabellHandling::EndreElement<Vinkelpunkt, TabellHandling::Redigering<Vinkelpunkt, TabellHandling::DynamicMemento<Vinkelpunkt>>::EndreElementTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>
inline constexpr std::string_view CVKS{"CVKS"};  // TabellHandling::SlettElement<Vinkelpunkt, TabellHandling::Redigering<Vinkelpunkt, TabellHandling::DynamicMemento<Vinkelpunkt>>::SlettElementTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>
inline constexpr std::string_view CVKR{"CVKR"};  // TabellHandling::EndreElement<Vinkelpunkt, VertikalkurvaturHandling::RadiusTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>
inline constexpr std::string_view CVKK{"CVKK"};  // TabellHandling::EndreElement<Vinkelpunkt, VertikalkurvaturHandling::KurvepunktTraits, TabellHandling::DynamicMemento<Vinkelpunkt>>

// Tags without a creator: base parts and headers that are only read where the reader
// asks for them.
inline constexpr std::string_view TAVO{"TAVO"};  // the project file header (Parsell)
inline constexpr std::string_view PMCW{"PMCW"};  // ArrangertVindu
inline constexpr std::string_view CMND{"CMND"};  // Action::Command
inline constexpr std::string_view HKEL{"HKEL"};  // hkurv::Element
inline constexpr std::string_view KURV{"KURV"};  // Kart::Kurve
inline constexpr std::string_view RUBR{"RUBR"};  // Rubrikk
inline constexpr std::string_view AGRB{"AGRB"};  // AvgrensetRubrikk
inline constexpr std::string_view HOERB{"H\xD8" "RB"};  // HoeydeRubrikk
inline constexpr std::string_view CTMD{"CTMD"};  // TabellHandling::DynamicMemento<X>
inline constexpr std::string_view CHKB{"CHKB"};  // TabellHandling::Kommando (hkurv::Element)
inline constexpr std::string_view CLKB{"CLKB"};  // TabellHandling::Kommando (Ledningsknekk)
inline constexpr std::string_view CLEB{"CLEB"};  // TabellHandling::Kommando (Ledning)
inline constexpr std::string_view CPIB{"CPIB"};  // TabellHandling::Kommando (Tverrprofil)
inline constexpr std::string_view CSRB{"CSRB"};  // TabellHandling::Kommando (Stikkrenne)
inline constexpr std::string_view CBPB{"CBPB"};  // TabellHandling::Kommando (BordybdeLagskillePunkt)
inline constexpr std::string_view CNPB{"CNPB"};  // TabellHandling::Kommando (NivellementLagskillePunkt)
inline constexpr std::string_view CSPB{"CSPB"};  // TabellHandling::Kommando (SkraamaalLagskillePunkt)
inline constexpr std::string_view CKPB{"CKPB"};  // TabellHandling::Kommando (KartLagskillePunkt)
inline constexpr std::string_view CWPB{"CWPB"};  // TabellHandling::Kommando (WaterstangLagskillePunkt)
inline constexpr std::string_view CVAB{"CVAB"};  // TabellHandling::Kommando (VariabelPunkt)
inline constexpr std::string_view CVKB{"CVKB"};  // TabellHandling::Kommando (Vinkelpunkt)
inline constexpr std::string_view SKTB{"SKTB"};  // the older body of SkraamaalLagskille's table
inline constexpr std::string_view WATB{"WATB"};  // the older body of WaterstangLagskille's table

// "PARS" is no class tag: it is the reference text that names the project document.

}  // namespace Persistent::tags

namespace Persistent {

struct ClassTagEntry {
    std::string_view tag;
    std::string_view className;
};

// The 165 registered classes in the program's fixed registration order.
std::span<const ClassTagEntry> StartUpOrder();
// The tags that are never registered (their objects are read only where asked for).
std::span<const ClassTagEntry> TagsWithoutCreator();
// Position of a tag in StartUpOrder(), or -1.
int StartUpPosition(std::string_view tag);

}  // namespace Persistent
