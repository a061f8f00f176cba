/*
 * Holds the fixed texts of the configuration wizards as constexpr string views, so nothing is
 * built at run time. The two step arrays run in parallel: entry n is step n in English and in
 * German, 14 steps each. The captions, range labels, end-page texts and value-column headings fill
 * the TWizardFrame fields, and the grid texts name modules and their output limits through %d
 * placeholders.
 */
#pragma once
#include <array>
#include <string_view>

namespace kamdex {

// The texts of the configuration wizards, step by step.

// Title and prompt of one step; the second prompt is the one a PLL encoder gets.
struct TWizardStepText {
    // The window title of the step.
    std::string_view title;
    // The prompt shown under the title; the Virtual Resolution entry at index 10 has an empty
    // prompt.
    std::string_view prompt;
    // The Count Range step at index 3 is the only one that sets this; every other step leaves it
    // at its default.
    std::string_view pllPrompt = {};
};

// The steps of the English wizards (QARN 100, QARN 90, QARN 2000), indexed by step 0..13.
inline constexpr std::array<TWizardStepText, 14> kEnglishWizardSteps = {{
    {"IO-Configuration", "Please enter how many IO's you like to use as outputs."},
    {"Encoder Type", "Please select the encoder type you like to use"},
    {"Encoder Resolution", "Please enter the desired encoder resolution"},
    {"Count Range", "Please enter the Count range for incremental encoder", "Please enter the Count range for PLL encoder"},
    {"Encoder Resolution per turn", "Please select the encoders resolution for one turn"},
    {"Number of turns", "Please select the number of turns for your encoder:"},
    {"Virtual Countrange", "Please enter the virtual countrange"},
    {"Virtual Resolution Per Turn", "Please enter the virtual resolution per turn."},
    {"Virtual Number of Turns", "Please enter the virtual number of turns"},
    {"Timebase", "Please enter the Timebase for the Timer in milliseconds"},
    {"Virtual Resolution", ""},
    {"Timer Range", "Please enter the Count Range for the Timer"},
    {"ITC Type", "Please select the ITC type you want to use"},
    {"Timer Range", "Please enter the Count Range for the Timer"},
}};

// The steps of the QARN 200 wizard.
inline constexpr std::array<TWizardStepText, 14> kGermanWizardSteps = {{
    {"IO-Konfiguration", "Bitte die Zahl der Ausgänge eingeben."},
    {"Encoder Type", "Bitte den gewünschten Encoder wählen"},
    {"Encoder Auflösung", "Bitte die gewünschte Auflösung eingeben"},
    {"Zählbereich", "Bitte den Zählbereich für den Inkrementalencoder eingeben", "Bitte Zählbereich für PLL Encoder eingeben"},
    {"Encoderauflösung pro Umdrehung", "Bitte Encoderauflösung pro Umdrehung wählen:"},
    {"Zahl Umdrehungen", "Bitte Zahl Umdrehungen wählen:"},
    {"Virtueller Zählbereich", "Bitte den virtuellen Zählbereich eingeben"},
    {"Virtuelle Auflösung pro Umdrehung", "Bitte die virtuelle Auflösung eingeben."},
    {"Virtuelle Zahl Umdrehungen", "Bitte die virtuelle Zahl Umdrehungen eingeben"},
    {"Zeitbasis", "Eingabe der Zeitbasiszeit in Millisekunden"},
    {"Virtuelle Auflösung", ""},
    {"Timer Bereich", "Bitte den Zählbereich für den Timer eingeben"},
    {"ITC Typ", "Bitte gewünschten ITC-Typ wählen"},
    {"Timer Bereich", "Bitte den Zählbereich für den Timer eingeben"},
}};

// QARN 90 has its eight outputs fixed.
inline constexpr std::string_view kFixedOutputsPrompt = "8 Outputs not editable";

// ZELVO 100.
inline constexpr TWizardStepText kZelvoResolutionStep = {"Virtual Resolution", "Please enter the virtual Encoder resolution."};
// This is the title and prompt of the Choice page on which the ZELVO 100 wizard asks for the
// dead-time kind.
inline constexpr TWizardStepText kZelvoKindStep = {"ITC Typ", "Bitte Wählen Sie den ITC typ"};

// The captions of each wizard's window.
inline constexpr std::string_view kQ100WizardCaption = "QARN 100 Configuration";
// There is one caption per wizard; it goes into the caption field of that wizard's frame.
inline constexpr std::string_view kQ90WizardCaption = "QARN 90 Configuration";
inline constexpr std::string_view kZ100WizardCaption = "ZELVO 100 Configuration";
inline constexpr std::string_view kQ2000WizardCaption = "QARN 2000 Configuration";
inline constexpr std::string_view kQ200WizardCaption = "QARN 200 Configuration";

// The range label and the end page.
inline constexpr std::string_view kWizardRange = "Range: ";
// These are the English end page texts; the German ones below fill the same frame fields.
inline constexpr std::string_view kWizardEndTitle = "Finish";
inline constexpr std::string_view kWizardEndText = "The configuration is completed now.";
inline constexpr std::string_view kWizardEndPrompt = "Please press OK to finish the configuration.";
// This is the German form of the range label, which goes in front of a number page's limits.
inline constexpr std::string_view kWizardRangeGerman = "Bereich: ";
inline constexpr std::string_view kWizardEndTitleGerman = "Abschliessen";
inline constexpr std::string_view kWizardEndTextGerman = "Die Konfiguration ist nun beendet";
inline constexpr std::string_view kWizardEndPromptGerman = "Mit \"OK Konfiguration beenden";

// The grid pages of the multi-module wizards: one line per module.
inline constexpr std::string_view kWizardKeyColumn = "Key";
// The ZELVO 100 frame uses this as its value column; the German heading names outputs instead.
inline constexpr std::string_view kWizardValueColumn = "Value";
inline constexpr std::string_view kWizardValueColumnGerman = "Ausgänge";
// Here %d is the module number.
inline constexpr std::string_view kModuleOutputsKey = "Module %d ";
inline constexpr std::string_view kModuleKindKey = "ITC Module %d";
// The first %d is the module number; in the range texts the second %d is the largest count
// allowed.
inline constexpr std::string_view kBaseOutputsExactly = "Number Outputs for Module %d must be in 8";
inline constexpr std::string_view kModuleOutputsRange = "Number Outputs for Module %d must be in 0.. %d";
inline constexpr std::string_view kBaseOutputsRangeGerman = "Zahl der Ausgänge für  Modul %d muss im Bereich 1 .. %d  liegen";
inline constexpr std::string_view kModuleOutputsRangeGerman = "Zahl der Ausgänge für Modul  %d muss im Bereich 1 .. %d  liegen";

} // namespace kamdex
