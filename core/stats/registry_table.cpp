/*
 * Holds every statistic method class in one table shared for the whole run. tableRows lists the
 * plain rows in registry order. buildTable passes that vector by reference to the family
 * installers in turn. statClasses builds it once on first use and hands it out read-only.
 * findStatClass looks a class up by name in the finished table, while classNamed does the same on
 * a table still being built and throws when the name is absent. Each row starts with a number,
 * class name, code template, title string, title argument and group; method_manual.cpp turns the
 * group into a manual page and the code template into an anchor.
 */
#include <stdexcept>

#include "stats/families/families.h"
#include "stats/stat_class.h"

namespace tombaro {

namespace {

// The method classes in registry order. Codes and titles of classes that format their template
// with a fixed value are given here already formatted (code) or with that value (title).
std::vector<StatClassInfo> tableRows() {
  // n wraps a number as a title argument and t wraps a text, so rows can write n(2) or t("+ 1")
  // instead of spelling out TitleArg. Examples are "KNM2" with n(2) and "PRV+1" with t("+ 1").
  // Rows with no argument pass {}.
  auto n = [](int v) { return TitleArg::numberArg(v); };
  // t passes its text as written, sign and space included, so the title receives "+ 1" or "- 2"
  // rather than a signed number.
  auto t = [](const char* v) { return TitleArg::textArg(v); };
  (void)n;
  (void)t;
  // In every row the code template holds "%d" exactly when the variant kind is not None, and
  // methodManualAnchor turns that "%d" into "x", as in "POS%d" to "POSx". Fixed rows carry their
  // own pair of numbers after the kind, such as 1 and 3 for "SUM%d" or 1 and 6 for "POS%d". Groups
  // run from 0 to 12, one per kGroupPages entry. The group-0 rows numbered 63 to 74 begin with
  // "KN", so methodManualPage sends them to the combinations page. KNO2, KNO3 and KNO4 alone have
  // an empty letter string and both trailing flags false.
  return {
    {1, "TstValues", "NUMS", Str::TitleValues, {}, 0, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {2, "TstDigits", "DIGS", Str::TitleDigits, {}, 0, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {3, "TstEvenCount", "EVEN", Str::TitleEvenCount, {}, 0, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {4, "TstEvenValues", "EVNV", Str::TitleEvenValues, {}, 0, "SN", VariantKind::None, 0, 0, nullptr, true, true},
    {5, "TstSmallCount", "SMAL", Str::TitleSmallCount, {}, 0, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {6, "TstSmallValues", "SMLV", Str::TitleSmallValues, {}, 0, "SN", VariantKind::None, 0, 0, nullptr, true, true},
    {7, "TstPrimeCount", "PRIM", Str::TitlePrimeCount, {}, 0, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {8, "TstPrimeValues", "PRMV", Str::TitlePrimeValues, {}, 0, "SN", VariantKind::None, 0, 0, nullptr, true, true},
    {9, "TstSumValues", "SUMS", Str::TitleSumValues, {}, 1, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {10, "TstSumRanges", "SUM%d", Str::TitleSumRanges, {}, 1, "NG", VariantKind::Fixed, 1, 3, nullptr, false, true},
    {11, "TstSumChange", "SUMC", Str::TitleSumChange, {}, 1, "DG", VariantKind::None, 0, 0, nullptr, false, true},
    {12, "TstSumChangeSome", "SUMV", Str::TitleSumChangeSome, {}, 1, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {13, "TstSumTrend", "SUMT", Str::TitleSumTrend, {}, 1, "DG", VariantKind::None, 0, 0, nullptr, false, true},
    {14, "TstSumEvenValues", "SUME", Str::TitleSumEvenValues, {}, 1, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {15, "TstSumPrimeValues", "SUMP", Str::TitleSumPrimeValues, {}, 1, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {16, "TstSum2To3", "S2T3", Str::TitleSum2To3, {}, 1, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {17, "TstDiffTotal", "DIFA", Str::TitleDiffTotal, {}, 2, "SN", VariantKind::None, 0, 0, nullptr, true, true},
    {18, "TstDiffMax", "DIFM", Str::TitleDiffMax, {}, 2, "SNG", VariantKind::None, 0, 0, nullptr, true, true},
    {19, "TstMinMaxDiffs", "DIFD", Str::TitleMinMaxDiffs, {}, 2, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {20, "TstDiffSame", "DIFO", Str::TitleDiffSame, {}, 2, "SN", VariantKind::None, 0, 0, nullptr, false, true},
    {21, "TstDiffSameCnt", "DIFK", Str::TitleDiffSameCnt, {}, 2, "SNG", VariantKind::None, 0, 0, nullptr, true, true},
    {22, "TstChannels", "CHAN", Str::TitleChannels, {}, 3, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {23, "TstChanValues", "CHNV", Str::TitleChanValues, {}, 3, "N", VariantKind::None, 0, 0, nullptr, false, true},
    {24, "TstChanCount", "CHNC", Str::TitleChanCount, {}, 3, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {25, "TstColumns", "COLS", Str::TitleColumns, {}, 4, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {26, "TstRows", "ROWS", Str::TitleRows, {}, 4, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {27, "TstColValues", "COLV", Str::TitleColValues, {}, 4, "N", VariantKind::None, 0, 0, nullptr, false, true},
    {28, "TstRowValues", "ROWV", Str::TitleRowValues, {}, 4, "N", VariantKind::None, 0, 0, nullptr, false, true},
    {29, "TstColCount", "COLN", Str::TitleColCount, {}, 4, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {30, "TstRowCount", "ROWN", Str::TitleRowCount, {}, 4, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {31, "TstColMask", "COLM", Str::TitleColMask, {}, 4, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {32, "TstRowMask", "ROWM", Str::TitleRowMask, {}, 4, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {33, "TstColAjacent", "COLA", Str::TitleColAjacent, {}, 4, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {34, "TstRowAjacent", "ROWA", Str::TitleRowAjacent, {}, 4, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {35, "TstColAjacentCnt", "COLC", Str::TitleColAjacentCnt, {}, 4, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {36, "TstRowAjacentCnt", "ROWC", Str::TitleRowAjacentCnt, {}, 4, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {37, "TstSegments", "SGMS", Str::TitleSegments, {}, 5, "N", VariantKind::None, 0, 0, nullptr, true, true},
    {38, "TstSegmValues", "SGMV", Str::TitleSegmValues, {}, 5, "N", VariantKind::None, 0, 0, nullptr, false, true},
    {39, "TstSegmCount", "SGMC", Str::TitleSegmCount, {}, 5, "NG", VariantKind::None, 0, 0, nullptr, true, true},
    {40, "TstSequenceLen", "SEQL", Str::TitleSequenceLen, {}, 6, "SN", VariantKind::None, 0, 0, nullptr, true, true},
    {41, "TstSequenceCnt", "SEQS", Str::TitleSequenceCnt, {}, 6, "SNG", VariantKind::None, 0, 0, nullptr, true, true},
    {42, "TstSequenceLenMax", "LENS", Str::TitleSequenceLenMax, {}, 6, "SNG", VariantKind::None, 0, 0, nullptr, true, true},
    {43, "TstRepValues2", "RPV2", Str::TitleRepValues2, {}, 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {44, "TstRepValues3", "RPV3", Str::TitleRepValues3, {}, 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {45, "TstRepValues2B3", "PRL2", Str::TitleRepValues2B3, {}, 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {46, "TstRepValues2over1", "PRV2O1", Str::TitleRepValues2over1, n(1), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {47, "TstRepValues2over2", "PRV2O2", Str::TitleRepValues2over2, n(2), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {48, "TstRepValues2over3", "PRV2O3", Str::TitleRepValues2over3, n(3), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {49, "TstRepValues2P1", "PRV+1", Str::TitleRepValues2P1, t("+ 1"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {50, "TstRepValues2N1", "PRV-1", Str::TitleRepValues2N1, t("- 1"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {51, "TstRepValues2P2", "PRV+2", Str::TitleRepValues2P2, t("+ 2"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {52, "TstRepValues2N2", "PRV-2", Str::TitleRepValues2N2, t("- 2"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {53, "TstRepCount2", "RPC2", Str::TitleRepCount2, {}, 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {54, "TstRepCount3", "RPC3", Str::TitleRepCount3, {}, 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {55, "TstRepCount2B3", "PRB2", Str::TitleRepCount2B3, {}, 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {56, "TstRepCount2over1", "RPO1", Str::TitleRepCount2over1, n(1), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {57, "TstRepCount2over2", "PRC2O2", Str::TitleRepCount2over2, n(2), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {58, "TstRepCount2over3", "PRC2O3", Str::TitleRepCount2over3, n(3), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {59, "TstRepCount2P1", "PRC+1", Str::TitleRepCount2P1, t("+ 1"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {60, "TstRepCount2N1", "PRC-1", Str::TitleRepCount2N1, t("- 1"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {61, "TstRepCount2P2", "PRC+2", Str::TitleRepCount2P2, t("+ 2"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {62, "TstRepCount2N2", "PRC-2", Str::TitleRepCount2N2, t("- 2"), 7, "D", VariantKind::None, 0, 0, nullptr, true, true},
    {63, "TstCombValMix2", "KNM2", Str::TitleCombValMix2, n(2), 0, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {64, "TstCombValMix3", "KNM3", Str::TitleCombValMix3, n(3), 0, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {65, "TstCombValMix4", "KNM4", Str::TitleCombValMix4, n(4), 0, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {66, "TstCombValSeq2", "KNS2", Str::TitleCombValSeq2, n(2), 0, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {67, "TstCombValSeq3", "KNS3", Str::TitleCombValSeq3, n(3), 0, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {68, "TstCombValSeq4", "KNS4", Str::TitleCombValSeq4, n(4), 0, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {69, "TstCombValPos2", "KNP2%d", Str::TitleCombValPos2, {}, 0, "S", VariantKind::Fixed, 1, 5, "KNP2", false, true},
    {70, "TstCombValPos3", "KNP3%d", Str::TitleCombValPos3, {}, 0, "S", VariantKind::Fixed, 1, 4, "KNP3", false, true},
    {71, "TstCombValPos4", "KNP4%d", Str::TitleCombValPos4, {}, 0, "S", VariantKind::Fixed, 1, 3, "KNP4", false, true},
    {72, "TstCombValSort2", "KNO2", Str::TitleCombValSort2, n(2), 0, "", VariantKind::None, 0, 0, nullptr, false, false},
    {73, "TstCombValSort3", "KNO3", Str::TitleCombValSort3, n(3), 0, "", VariantKind::None, 0, 0, nullptr, false, false},
    {74, "TstCombValSort4", "KNO4", Str::TitleCombValSort4, n(4), 0, "", VariantKind::None, 0, 0, nullptr, false, false},
    {75, "TstCombDiffSeq2", "KDS2", Str::TitleCombDiffSeq2, n(2), 2, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {76, "TstCombDiffSeq3", "KDS3", Str::TitleCombDiffSeq3, n(3), 2, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {77, "TstCombDiffSeq4", "KDS4", Str::TitleCombDiffSeq4, n(4), 2, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {78, "TstCombChnMix2", "KCM2", Str::TitleCombChnMix2, n(2), 3, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {79, "TstCombChnMix3", "KCM3", Str::TitleCombChnMix3, n(3), 3, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {80, "TstCombChnMix4", "KCM4", Str::TitleCombChnMix4, n(4), 3, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {81, "TstCombChnSeq2", "KCS2", Str::TitleCombChnSeq2, n(2), 3, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {82, "TstCombChnSeq3", "KCS3", Str::TitleCombChnSeq3, n(3), 3, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {83, "TstCombChnSeq4", "KCS4", Str::TitleCombChnSeq4, n(4), 3, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {84, "TstCombColMix2", "KFM2", Str::TitleCombColMix2, n(2), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {85, "TstCombColMix3", "KFM3", Str::TitleCombColMix3, n(3), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {86, "TstCombColMix4", "KFM4", Str::TitleCombColMix4, n(4), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {87, "TstCombColSeq2", "KFS2", Str::TitleCombColSeq2, n(2), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {88, "TstCombColSeq3", "KFS3", Str::TitleCombColSeq3, n(3), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {89, "TstCombColSeq4", "KFS4", Str::TitleCombColSeq4, n(4), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {90, "TstCombRowMix2", "KRM2", Str::TitleCombRowMix2, n(2), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {91, "TstCombRowMix3", "KRM3", Str::TitleCombRowMix3, n(3), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {92, "TstCombRowMix4", "KRM4", Str::TitleCombRowMix4, n(4), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {93, "TstCombRowSeq2", "KRS2", Str::TitleCombRowSeq2, n(2), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {94, "TstCombRowSeq3", "KRS3", Str::TitleCombRowSeq3, n(3), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {95, "TstCombRowSeq4", "KRS4", Str::TitleCombRowSeq4, n(4), 4, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {96, "TstCombSegmMix2", "KGM2", Str::TitleCombSegmMix2, n(2), 5, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {97, "TstCombSegmMix3", "KGM3", Str::TitleCombSegmMix3, n(3), 5, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {98, "TstCombSegmMix4", "KGM4", Str::TitleCombSegmMix4, n(4), 5, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {99, "TstCombSegmSeq2", "KGS2", Str::TitleCombSegmSeq2, n(2), 5, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {100, "TstCombSegmSeq3", "KGS3", Str::TitleCombSegmSeq3, n(3), 5, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {101, "TstCombSegmSeq4", "KGS4", Str::TitleCombSegmSeq4, n(4), 5, "S", VariantKind::None, 0, 0, nullptr, false, true},
    {102, "TstPosVal", "POS%d", Str::TitlePosVal, {}, 0, "SNG", VariantKind::Fixed, 1, 6, "POSx", true, true},
    {103, "TstPosExt", "POE%d", Str::TitlePosExt, {}, 0, "G", VariantKind::Fixed, 1, 1, "POSx", true, true},
    {104, "TstChnValCnt", "CHN%d", Str::TitleChnValCnt, {}, 3, "NG", VariantKind::Channels, 1, 0, "CHNx", true, true},
    {105, "TstColValCnt", "COL%d", Str::TitleColValCnt, {}, 4, "NG", VariantKind::Columns, 1, 0, "COLx", true, true},
    {106, "TstRowValCnt", "ROW%d", Str::TitleRowValCnt, {}, 4, "NG", VariantKind::Rows, 1, 0, "ROWx", true, true},
    {107, "TstSgmValCnt", "SGM%d", Str::TitleSgmValCnt, {}, 5, "NG", VariantKind::Segments, 0, 0, "SGMx", true, true},
    {108, "TstNumGroups", "GRPV", Str::TitleNumGroups, {}, 8, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {109, "TstNumPauses", "GRPP", Str::TitleNumPauses, {}, 8, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {110, "TstChnGroups", "GRCV", Str::TitleChnGroups, {}, 8, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {111, "TstChnPauses", "GRCP", Str::TitleChnPauses, {}, 8, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {112, "TstSgmGroups", "GRSV", Str::TitleSgmGroups, {}, 8, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {113, "TstSgmPauses", "GRSP", Str::TitleSgmPauses, {}, 8, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {114, "TstNumPeriods", "PRDV", Str::TitleNumPeriods, {}, 9, "P", VariantKind::None, 0, 0, nullptr, false, true},
    {115, "TstChnPeriods", "PRDC", Str::TitleChnPeriods, {}, 9, "P", VariantKind::None, 0, 0, nullptr, false, true},
    {116, "TstSgmPeriods", "PRDG", Str::TitleSgmPeriods, {}, 9, "P", VariantKind::None, 0, 0, nullptr, false, true},
    {117, "TstChain2DrawsAll", "SDV2", Str::TitleChain2DrawsAll, n(2), 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {118, "TstChain2DrawsPos", "SDP2", Str::TitleChain2DrawsPos, n(2), 10, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {119, "TstChain2Pos", "SDN%d", Str::TitleChain2Pos, n(2), 10, "SD", VariantKind::Fixed, 1, 6, "SDNx", false, true},
    {120, "TstChain3DrawsPos", "SDP3", Str::TitleChain3DrawsPos, n(3), 10, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {121, "TstChain3Pos", "SDM%d", Str::TitleChain3Pos, n(3), 10, "SD", VariantKind::Fixed, 1, 6, "SDMx", false, true},
    {122, "TstChain2ChannelsAll", "SCV2", Str::TitleChain2ChannelsAll, n(2), 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {123, "TstChain2ChannelsPos", "SCP2", Str::TitleChain2ChannelsPos, n(2), 10, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {124, "TstChain2Channel", "SCN%d", Str::TitleChain2Channel, n(2), 10, "SD", VariantKind::Fixed, 1, 6, "SCNx", false, true},
    {125, "TstChain3ChannelsPos", "SCP3", Str::TitleChain3ChannelsPos, n(3), 10, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {126, "TstChain3Channel", "SCM%d", Str::TitleChain3Channel, n(3), 10, "SD", VariantKind::Fixed, 1, 6, "SCMx", false, true},
    {127, "TstChain2CnlCnt", "SC2C%d", Str::TitleChain2CnlCnt, n(2), 10, "D", VariantKind::Channels, 1, 0, "SC2Cx", false, true},
    {128, "TstChain3CnlCnt", "SC3C%d", Str::TitleChain3CnlCnt, n(3), 10, "D", VariantKind::Channels, 1, 0, "SC3Cx", false, true},
    {129, "TstChainChannels2InsideAll", "SDA2", Str::TitleChainChannels2InsideAll, {}, 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {130, "TstChainChannels2InsideSuc", "SDG2", Str::TitleChainChannels2InsideSuc, {}, 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {131, "TstChainChannels2InsideBad", "SDZ2", Str::TitleChainChannels2InsideBad, {}, 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {132, "TstChainChannels2InsideCnt", "SDC2", Str::TitleChainChannels2InsideCnt, {}, 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {133, "TstChain2SegmentsAll", "SSV2", Str::TitleChain2SegmentsAll, n(2), 10, "D", VariantKind::None, 0, 0, nullptr, false, true},
    {134, "TstChain2SegmentsPos", "SSP2", Str::TitleChain2SegmentsPos, n(2), 10, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {135, "TstChain2Segment", "SSN%d", Str::TitleChain2Segment, n(2), 10, "SD", VariantKind::Fixed, 1, 6, "SSNx", false, true},
    {136, "TstChain3SegmentsPos", "SSP3", Str::TitleChain3SegmentsPos, n(3), 10, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {137, "TstChain3Segment", "SSM%d", Str::TitleChain3Segment, n(3), 10, "SD", VariantKind::Fixed, 1, 6, "SSMx", false, true},
    {138, "TstChain2SgmCnt", "SS2C%d", Str::TitleChain2SgmCnt, n(2), 10, "D", VariantKind::Segments, 0, 0, "SS2Cx", false, true},
    {139, "TstChain3SgmCnt", "SS3C%d", Str::TitleChain3SgmCnt, n(3), 10, "D", VariantKind::Segments, 0, 0, "SS3Cx", false, true},
    {140, "TstOgnev1", "HCO1", Str::TitleOgnev1, {}, 11, "SNG", VariantKind::None, 0, 0, nullptr, true, true},
    {141, "TstOgnev2", "HCO2", Str::TitleOgnev2, {}, 11, "SNG", VariantKind::None, 0, 0, nullptr, true, true},
    {142, "TstOgnev3", "HCO3", Str::TitleOgnev3, {}, 11, "SD", VariantKind::None, 0, 0, nullptr, false, true},
    {143, "TstShreddingStat", "SHR%d", Str::TitleShreddingStat, {}, 12, "SNG", VariantKind::Fixed, 1, 3, "SHRx", true, true},
  };
}

// Runs once, from the static in statClasses. The eight installers receive the same vector one
// after another, so each installer sees whatever an earlier one changed.
std::vector<StatClassInfo> buildTable() {
  // tableRows is local to this file and is called only here, so each build starts from a fresh
  // copy of the plain rows.
  std::vector<StatClassInfo> table = tableRows();
  // The installers get the vector being built, not statClasses(), whose table does not exist yet
  // while this runs. classNamed takes exactly such a mutable vector.
  installNumberFamily(table);
  installSumFamily(table);
  installChannelFamily(table);
  installMatrixFamily(table);
  installSequenceFamily(table);
  installCombinationValueFamily(table);
  installSeriesFamily(table);
  installShreddingFamily(table);
  // Returned by value into the static in statClasses.
  return table;
}
}  // namespace

const std::vector<StatClassInfo>& statClasses() {
  // A function-local static, so the language guarantees a single initialisation even when first
  // calls run at the same time. Later calls return the same vector, so references and pointers
  // into it stay valid for the rest of the program.
  static const std::vector<StatClassInfo> table = buildTable();
  // Returned by const reference, so callers can read rows but not change them.
  return table;
}

// A linear search over every row of the finished table, with exact, case-sensitive name
// comparison. If two rows shared a name, the first one would win.
const StatClassInfo* findStatClass(std::string_view name) {
  for (const StatClassInfo& c : statClasses())
    if (name == c.name) return &c;
  // An unknown name gives nullptr, so callers must check before dereferencing.
  return nullptr;
}

// The same lookup as findStatClass, but on a caller's mutable table, and it returns a reference so
// the row can be edited. The reference stays valid only while that vector is not resized.
StatClassInfo& classNamed(std::vector<StatClassInfo>& table, std::string_view name) {
  for (StatClassInfo& c : table)
    if (name == c.name) return c;
  // An absent name throws std::logic_error naming the class instead of returning null. If this
  // throws during buildTable, the static in statClasses stays uninitialised and the next call runs
  // the build again.
  throw std::logic_error("no method class " + std::string(name));
}

}  // namespace tombaro
