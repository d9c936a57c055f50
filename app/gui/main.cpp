// Program entry: the start-up registrations, the application object, its settings
// and main frame, the event loop; an error that escapes any of it ends the program
// through the application's crash handling with -1.
#include "app/StartUp.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoApplication.h"
#include "app/gui/Visninger.h"
#include "settings/file/Innstillinger.h"
#include "app/shell/Verktoey.h"
#include "platform/Paths.h"
#include "platform/StartHeap.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"
#include "platform/gui/QtMessageBox.h"
#include "platform/gui/QtPrinter.h"
#include "printing/bands/gui/RubrikkSider.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "project/drawings/Tegninger.h"
#include "ui/gui/services/ApplicationServices.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

int main(int argc, char* argv[]) {
    // Before anything is made: the start's blocks come from the reserve.
    platform::BeginStartHeap();
    // A save past a file-size limit fails in words instead of ending the program.
    platform::treatFileSizeLimitAsWriteError();
    tavo::StartUp();
    RegistrerProgrammetsVisninger();
    int result = 0;
    {
        // Printing's windows for its GUI-free half: the print dialogs and sheets.
        PrintDialogs utskriftsdialoger;
        BandDialogs rubrikkdialoger;
        ScopedPrintServices utskriftstjenester(utskriftsdialoger);
        ScopedBandServices rubrikktjenester(rubrikkdialoger);
        TavoApplication qapp(argc, argv);
        TavoApplication::TegnUtenHjelpetraader();
        platform::prepareApplication(qapp);
        platform::InstallQtMessageBox();
        platform::InstallQtPrinterFactory();
        std::vector<std::string> argumenter;
        std::vector<std::filesystem::path> filer;
        for (int i = 1; i < argc; ++i) {
            argumenter.push_back(platform::fromQt(QString::fromLocal8Bit(argv[i])));
            filer.emplace_back(argv[i]);
        }
        std::unique_ptr<Tavo> app;
        try {
            app = std::make_unique<Tavo>(GiInnstillingsfil());
            // The views and dialogs of the subsystems reach the application, and
            // printing its windows, through services: without them the program must
            // not start.
            ApplicationServices::Required("Tavo");
            PrintServices::Required("Tavo");
            BandServices::Required("Tavo");
            DrawingsService::Required("Tavo");
            app->SettKommandolinje(LagKommandolinje(argumenter));
            app->SettArgumenter(std::move(filer));
            app->SjekkKrasj();
            app->InitApplication();
            app->InitMainWindow();
            result = qapp.exec();
        } catch (const std::exception& e) {
            if (app) app->Krasj(&e);
            else std::fprintf(stderr, "%s\n", platform::toUtf8(e.what()).c_str());
            result = -1;
        }
        app.reset();
    }
    tavo::ShutDown();
    return result;
}
