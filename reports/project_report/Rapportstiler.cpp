#include "reports/project_report/Rapportstiler.h"

#include "platform/Paths.h"

#include <QFile>

#include <system_error>

namespace Rapport {

namespace {
const char kRessurs[] = ":/rapportstiler/Tavo Oxa Rapport - standard.css";
}

std::string StandardStilark()
{
    QFile fil(QString::fromLatin1(kRessurs));
    if (!fil.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = fil.readAll();
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

std::filesystem::path RapportstilMappe(const std::filesystem::path& brukermappe)
{
    const std::filesystem::path mappe = brukermappe / "Rapportstiler";
    std::error_code feil;
    if (std::filesystem::exists(mappe, feil))
        return mappe;
    if (!std::filesystem::create_directories(mappe, feil))
        return mappe;
    // Seeded only now: a sheet the user removed later stays removed. A seeding
    // that failed takes the empty folder away again, so that the next call tries
    // once more instead of leaving the folder without its standard sheet for good.
    const std::string standard = StandardStilark();
    if (standard.empty() || !platform::writeFileAtomically(mappe / (std::string(kStandardstil) + ".css"), standard))
        std::filesystem::remove(mappe, feil);
    return mappe;
}

std::filesystem::path RapportstilMappe()
{
    std::filesystem::path bruker;
    try {
        bruker = platform::appDataFolder();
    } catch (const std::exception&) {
        return std::filesystem::path("Rapportstiler");
    }
    return RapportstilMappe(bruker);
}

bool GyldigStilnavn(const std::string& navn)
{
    return !navn.empty() && navn.find_first_of("/\\") == std::string::npos && navn.find("..") == std::string::npos;
}

}  // namespace Rapport
