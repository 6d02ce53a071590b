#pragma once

#include <QString>

// The rules of the printer set-up wizard: which feed picture stands for which layout code,
// which pictures a feed choice shows, and what the wizard stores. No widgets here.
namespace basPrinterWizard
{

// The layout code of a picture key: its number 1 to 9 followed by "U" (face up) or "D"
// (face down), such as "7U"; an empty text for any other key.
QString LayoutCodeOf(const QString &key);
// The key of a picture name ("U7", "D9") for the feed method chosen: the name's last digit
// followed by "U" when face up, else "D".
QString PictureKey(const QString &pictureName, bool faceUp);

// Whether the feed page shows picture number n (1 to 9) of the given letter ('U' or 'D')
// for the feed method and the rotation tick.
bool PictureShown(int n, QChar letter, bool faceUp, bool clockwise);

// Stores a layout code in the settings row and refreshes the direct printing's page
// orientation from what is stored.
void SetReport(const QString &code);
// Puts back the code stored when the wizard opened, an empty one too. The cached orientation
// then follows that code alone: unknown when it names none, as at a fresh start.
void RestoreLayoutCode(const QString &saved);
// The layout code stored in the settings row; an empty text when there is none.
QString StoredLayoutCode();
// Records the set-up as done for the default printer.
void RecordSetUpDone();

// The code of an advanced test (1 to 6): "L1" to "L6".
QString AdvancedCode(int step);

// True when no printer is installed: every print then goes into a PDF file.
bool NoPrinterInstalled();
// What the wizard says it found when the document printing is there and no printer is:
// the heading and the text under it, naming the printouts folder.
QString NoPrinterHeading();
QString DetectedWithoutPrinterText(const QString &printoutsFolder);
// The welcome page's note where no printer is installed and the wizard walks the set-up.
QString WelcomeWithoutPrinterText(const QString &printoutsFolder);
// A test envelope that could not be printed, with the reason for the user.
QString TestNotPrintedText(const QString &reason);

QString TryAgainText();
// What the wizard says when its test envelope cannot land on the page of the stored feed.
QString FeedCannotPrintText(const QString &storedCode);
QString PossibleCausesText(const QString &appTitle);

} // namespace basPrinterWizard
