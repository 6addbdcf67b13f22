// The module's messages to the user, each named once: a name, its Russian format (at most one "%s",
// filled with the message's argument) and, in the translation, the same name. Nothing is ever looked
// up by the text shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class MessageId {
    AveragesError,
    DatabaseError,
    OtherMethodQuestion,
    OtherMethodCaption,
    EnterNumber,
    AssayWithoutInformation,
    KTooLarge,
    AlphaTooLarge,
    ComponentNotFound,
    ReportError,
    FileNotWritten,
    NoDocumentsFolder,
    TooManyComponents,
    ComponentsFileChanged,
    ComponentWithSeparator,
    ComponentFieldTooLong,
    ComponentsCaption,
    LeaveWithoutSavingQuestion,
    LeaveWithoutSavingCaption,
    TransformFailed,
    ReportFolderMissing,
    ChromatogramNotOpened,
    ChromatogramHeaderCut,
    NotAChromatogram,
    ChromatogramVersionUnknown,
    ChromatogramBlockCut,
    ChromatogramSamplesMissing,
    ChromatogramXmlDamaged,
    BroadStandardMissing,
    BroadStandardAveragesMissing,
    BroadStandardRatioUnreachable,
    BroadStandardNotChosen,
    BroadStandardNotIncluded,
    BroadStandardNotCalibration,
    BroadStandardSeveralPeaks,
    NoSignalInPeak,
    ComponentsFileNotRead,
    TooFewPoints,
    DegreeLowered,
    OtherMethodLeftOut,
    AveragesOutOfOrder,
    InternalError,
    ComponentKeyMissing,
    ComponentMolarMassInvalid,
    DeleteAllAssaysQuestion,
    DeleteAllAssaysCaption,
    BrowserNotStarted,
    GivenCalibrationDegreeWrong,
    GivenCalibrationValueWrong,
    GivenCalibrationPointWrong,
    GivenCalibrationRangeWrong,
    GivenCalibrationFitWrong,
    CalibrationFileRefused,
    CalibrationFileNotRead,
    CalibrationFileValueMissing,
    NoCalibrationToSave,
    CalibrationOtherMethodQuestion,
    CalibrationFileMalformed,
    CalibrationTableLineWrong,
    NoFlowMarkerPeak,
    FlowMarkerNotInStandards,
    FlowMarkerNotInCalibration,
};

// Every message name, in declaration order; for tables and tests that walk them all.
inline constexpr MessageId kAllMessages[] = {
    MessageId::AveragesError,
    MessageId::DatabaseError,
    MessageId::OtherMethodQuestion,
    MessageId::OtherMethodCaption,
    MessageId::EnterNumber,
    MessageId::AssayWithoutInformation,
    MessageId::KTooLarge,
    MessageId::AlphaTooLarge,
    MessageId::ComponentNotFound,
    MessageId::ReportError,
    MessageId::FileNotWritten,
    MessageId::NoDocumentsFolder,
    MessageId::TooManyComponents,
    MessageId::ComponentsFileChanged,
    MessageId::ComponentWithSeparator,
    MessageId::ComponentFieldTooLong,
    MessageId::ComponentsCaption,
    MessageId::LeaveWithoutSavingQuestion,
    MessageId::LeaveWithoutSavingCaption,
    MessageId::TransformFailed,
    MessageId::ReportFolderMissing,
    MessageId::ChromatogramNotOpened,
    MessageId::ChromatogramHeaderCut,
    MessageId::NotAChromatogram,
    MessageId::ChromatogramVersionUnknown,
    MessageId::ChromatogramBlockCut,
    MessageId::ChromatogramSamplesMissing,
    MessageId::ChromatogramXmlDamaged,
    MessageId::BroadStandardMissing,
    MessageId::BroadStandardAveragesMissing,
    MessageId::BroadStandardRatioUnreachable,
    MessageId::BroadStandardNotChosen,
    MessageId::BroadStandardNotIncluded,
    MessageId::BroadStandardNotCalibration,
    MessageId::BroadStandardSeveralPeaks,
    MessageId::NoSignalInPeak,
    MessageId::ComponentsFileNotRead,
    MessageId::TooFewPoints,
    MessageId::DegreeLowered,
    MessageId::OtherMethodLeftOut,
    MessageId::AveragesOutOfOrder,
    MessageId::InternalError,
    MessageId::ComponentKeyMissing,
    MessageId::ComponentMolarMassInvalid,
    MessageId::DeleteAllAssaysQuestion,
    MessageId::DeleteAllAssaysCaption,
    MessageId::BrowserNotStarted,
    MessageId::GivenCalibrationDegreeWrong,
    MessageId::GivenCalibrationValueWrong,
    MessageId::GivenCalibrationPointWrong,
    MessageId::GivenCalibrationRangeWrong,
    MessageId::GivenCalibrationFitWrong,
    MessageId::CalibrationFileRefused,
    MessageId::CalibrationFileNotRead,
    MessageId::CalibrationFileValueMissing,
    MessageId::NoCalibrationToSave,
    MessageId::CalibrationOtherMethodQuestion,
    MessageId::CalibrationFileMalformed,
    MessageId::CalibrationTableLineWrong,
    MessageId::NoFlowMarkerPeak,
    MessageId::FlowMarkerNotInStandards,
    MessageId::FlowMarkerNotInCalibration,
};

// One message as shown: which one, and what stands in its "%s" ("" for a format without one).
struct Message {
    // Implicit, so that a message without an argument is given by its name alone.
    Message(MessageId id = MessageId::AveragesError, std::string argument = {})
        : id(id), argument(std::move(argument)) {}

    MessageId id;
    std::string argument;
    // The message that says why, for one that rests on another failure (an assay without information:
    // what its file's reader found); at most one, shown on a line of its own after the message.
    std::vector<Message> reason;
};

// The message's name as written in the translation file ("AveragesError").
const char* MessageName(MessageId id);
// The Russian format, UTF-8.
const char* MessageFormat(MessageId id);
// A format whose "%s" is filled with argument; the format itself when it holds none.
std::string FillMessage(const std::string& format, const std::string& argument);
// The Russian text of a message: its format filled with its argument, then its reason's text on a line
// of its own.
std::string MessageText(const Message& message);
