/*
 * Builds the function that shows the scanning window for one document, with each call creating a
 * fresh window on the shared device.
 */
#include "corvel/scan/scan_opener.h"

#include "corvel/scan/scan_window.h"

namespace corvel {

ScanOpener scanWindowOpener(ScanDevice& device, common::Prompter& prompter, const common::ProgramDir& dir,
                            const std::function<int(QDialog&)>& runModal) {
    // device, prompter and runModal are held by reference and must outlive the returned function;
    // dir is copied.
    return [&device, &prompter, dir, &runModal](QWidget* parent, const QString& edocFolder,
                                                const QString& registrationNumber) {
        ScanWindow window(device, prompter, dir, runModal, ScanTarget{edocFolder, registrationNumber},
                          parent);
        runModal(window);
        return window.attachedEntries();
    };
}

} // namespace corvel
