// strings.hpp: the strings and files library: fixed-length text routines (blanking, case,
// copies, justification, equality, wildcards, lists, words, numbers as text), array
// records on units, the diagnostic writers and the framed error box with its stops.
//
// A text is a std::string whose size is its declared length (positions count from 1), or
// a std::string_view where a routine only reads it; a routine never changes a declared
// length. A list of texts is a span of such strings, each with its own length. A list of
// units is a span of unit numbers (unit 6 the console); an empty list writes nothing.
// Checking and converting routines return true on failure; tests (equality, membership,
// matching, word search) return true when the property holds.
//
// Two notions of blank: trimming and blank tests take the space and NUL (code 0) as
// blank; word splitting, justification and single-character tests take the space only.
// The tab is never blank here, unlike the core's LASTNB/FIRSTNB (blank, tab, CR).
#pragma once
#ifndef ZEVIEW_SEES_STRINGS
#error "strings.hpp belongs to zeview_strings, which this library does not link"
#endif

#include <span>
#include <string>
#include <string_view>

namespace zeview::strings {

// --- program-wide records --------------------------------------------------------------
struct StringsState {
    std::string LineBuf64 = std::string(64, ' ');  // last record the comment skippers read
    std::string class_text = std::string(48, ' ');  // class text StpRtrn recorded last
    std::string LineBuf64b = std::string(64, ' ');  // records tested by the other comment skippers
    std::string LineBuf64c = std::string(64, ' ');  // records tested against a comment mark
    std::string LineBuf128 = std::string(128, ' ');  // records tested for "$d" ... "$c" blocks
    bool Normal = false, InBlock = false;             // the "$d" ... "$c" block state
};
StringsState& strings_state();  // the one instance, owned by state.cpp
void reset_state();

// --- text basics -------------------------------------------------------------------------
void LowCase(std::string& T);
void UpCase(std::string& T);  // the core's UPPERC
void LowCaseToC(std::string_view S, std::string& D);
void UpCaseToC(std::string_view S, std::string& D);
std::string LowCaseF(std::string_view S);  // 512 characters
std::string UpCaseF(std::string_view S);   // 512 characters
std::string LowCaseCh(std::string_view C);  // 1 character
void BlankNC(std::string& T, int n);
void FillC(std::string& T, std::string_view C);
void FillArrC(std::span<std::string> A, std::string_view C);
void BlankArrC(std::span<std::string> A);
void CopyC(std::string& D, std::string_view S);
void CopyToC(std::string_view S, std::string& D);
bool CopyCL(std::string& D, std::string_view S);
bool CopyToCL(std::string_view S, std::string& D);
bool CopyToCIfL(bool F, std::string_view S, std::string& D);
void CopyToArrC(std::span<const std::string> SA, std::span<std::string> DA);
void SetToArrC(std::string_view S, std::span<std::string> DA);
void SetArrC(std::span<std::string> DA, std::string_view S);
void MoveToC(std::string& A, std::string& B);
void MoveToClearC(std::string& A, std::string& B);
void AdjustLC(std::string& T);
void AdjustRC(std::string& T);
void AdjustLArrC(std::span<std::string> A);
void AdjustRArrC(std::span<std::string> A);
int m1I(int& n);
bool p1IfL(bool F, int& n);
bool AssignIIfL(bool F, int a, int& b);

// --- small text utilities and limit checks -------------------------------------------------
bool ReturnTrue();
void LeftAdjust(std::string& text);
bool DigitValue(std::string_view text, int& v);
bool BetweenMarksArr(std::string_view mark, std::string_view s, int& n, std::span<std::string> arr);
bool CheckLE(std::span<const int> units, std::string_view na, std::string_view nb, int a, int b);
void WriteConditionViolation(std::span<const int> units, std::string_view t1, std::string_view t2,
                             std::string_view t3, std::string_view t4, std::string_view t5, double va,
                             double vx, double vb);
void CountCopyTxt(std::string_view src, int& count, std::string& dst);

// --- case-free comparison and search -------------------------------------------------------
bool StringsEQnc(std::string_view A, std::string_view B);
bool TrimBounds(std::string_view T, int& i1, int& i2);
bool TrimC512(std::string_view W, std::string_view T, int& pos);
bool IndexNthC(bool Exact, int N, std::string_view W, std::string_view T, int& pos);
int CountSubstrC(std::string_view S, std::string_view T);
int CountSubstrTrimC(std::string_view S, std::string_view T);
int IntAfterKeyC(std::string_view K, std::string_view T, int& i1, int& i2);
bool IsDigitC_b(std::string_view C);

// --- equality tests ----------------------------------------------------------------------
bool StringsEQ(std::string_view A, std::string_view B);
bool StringsNE(std::string_view A, std::string_view B);
bool StringsNEcns(std::string_view A, std::string_view B);
bool StringsNEcnsCopy(std::string_view A, std::string_view B, std::string& Aout, std::string& Bout);
bool StringsEQcs(bool CaseSens, std::string_view A, std::string_view B);
bool SubStringsEQ(std::string_view T, int i1, int i2, std::string_view W);
bool SubStringsNE(std::string_view T, int i1, int i2, std::string_view W);
bool SubStringsEQnc(std::string_view T, int i1, int i2, std::string_view W);
bool StringsEQ3(bool CaseSens, std::string_view A, std::string_view B, std::string_view C);

// --- wildcards -----------------------------------------------------------------------------
bool StringsEQ_WC_FLEX(std::string_view Wild, bool NoCase, std::string_view P, std::string_view S);
bool StringsEQ_WC_Strict(std::string_view Wild, bool NoCase, std::string_view P, std::string_view S);
bool StringsEQ_WC(std::string_view WildS, std::string_view WildF, bool NoCase, std::string_view P,
                  std::string_view S);
bool IndexInList_WC_Strict(std::string_view Wild, bool NoCase, std::string_view P,
                           std::span<const std::string> List, int& i);
bool IndexInList_WC_FLEX(std::string_view Wild, bool NoCase, std::string_view P,
                         std::span<const std::string> List, int& i);
bool IndexInList_WC(std::string_view WildS, std::string_view WildF, bool NoCase, std::string_view P,
                    std::span<const std::string> List, int& i);
// Idx receives the positions (room for List.size() entries); nIdx their count.
bool CountWCMatches(std::string_view WildS, std::string_view WildF, bool NoCase, std::string_view P,
                    std::span<const std::string> List, std::span<int> Idx, int& nIdx);

// --- lists, word scan, distinctness ----------------------------------------------------------
using TextEq = bool (*)(std::string_view, std::string_view);
bool IndexInListC(std::string_view A, std::span<const std::string> List, int& i);
bool IndexInListCnc(std::string_view A, std::span<const std::string> List, int& i);
bool IndexInListFn(TextEq Fn, std::string_view A, std::span<const std::string> List, int& i);
bool IndexNE(std::string_view A, std::span<const std::string> List, int& i);
bool IndexNEcns(std::string_view A, std::span<const std::string> List, int& i);
bool AllStringsEQ(std::string_view A, std::span<const std::string> List);
bool AllStringsEQcns(std::string_view A, std::span<const std::string> List);
bool AllStringsAreNE(std::span<const std::string> List, int& i, int& j);
bool AllStringsAreNEnc(std::span<const std::string> List, int& i, int& j);
bool AllStringsAreNEFn(TextEq Fn, std::span<const std::string> List, int& i, int& j);
// ListA and ListB hold the same count n.
bool ListsAreNE(std::span<const std::string> ListA, std::span<const std::string> ListB, int& i, int& j);
bool ListsAreNEnc(std::span<const std::string> ListA, std::span<const std::string> ListB, int& i, int& j);
bool ListsAreNEFn(TextEq Fn, std::span<const std::string> ListA, std::span<const std::string> ListB, int& i,
                  int& j);
void TxtScan(int k, std::string_view T, int& iFirst, int& iLast);
bool TxtScanIsZero(int k, std::string_view T, int& iFirst, int& iLast);
bool AllStringsAreNEstr(TextEq Fn, std::string_view T, int& nw, int& i, int& j, int& i1, int& i2, int& j1,
                        int& j2);
bool AllWordsAreNE(std::string_view T, int& nw, int& i, int& j, int& i1, int& i2, int& j1, int& j2);
bool AllWordsAreNEnc(std::string_view T, int& nw, int& i, int& j, int& i1, int& i2, int& j1, int& j2);

// --- fatal exits and small utilities ----------------------------------------------------------
[[noreturn]] void HitErrStop(int Unit, std::string_view Stamp, std::string_view Text);
[[noreturn]] void HitErrStop1(int Unit, std::string_view Stamp, std::string_view Text);
[[noreturn]] void HitErrStopMsg(std::string_view Stamp, std::string_view Rtn, std::string_view Msg);
[[noreturn]] void HitErrStopN(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn,
                              std::string_view Msg);
[[noreturn]] void StopCommentN(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn,
                               std::string_view Msg);
bool ProgErrTxtN(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn,
                 std::string_view Msg);
int AssignI(int a, int& b);
int IndexCharInList(std::string_view C, std::string_view L);
bool BetweenMarks(std::span<const int> Units, int& nErr, std::string_view T, std::string_view a,
                  std::string_view b, int& i, int& j);

// --- concatenation and appending ----------------------------------------------------------------
void CAT_C0(std::string& W1, std::string_view W2, int& L);
void CatUnderC(std::string& W1, std::string_view W2, int& L);
void CatUnderToC(std::string_view A, std::string_view B, std::string& Out, int& L);
void CatToC(std::string_view A, std::string_view B, std::string& Out, int& L);
bool CatWrite2C(std::string_view A, std::string_view B, std::string& Out);
bool CatWriteC(std::string_view A, std::string_view B, std::string& Out, int& i1, int& i2);
bool CAT_C3(std::span<const int> Units, std::string_view W1, std::string_view W2, std::string& Out, int& L);
bool CaseTxtC(std::string& Line, std::string_view W);
bool AppendWordC(std::string& Line, std::string_view W, int& Status);
bool AppendAfterBlanksC(std::string& Line, int n, std::string_view W);
bool NumTxtC(std::string& Line, int I);
bool AppendIntC(std::string& Line, int I);
bool AppendIntStatC(std::string& Line, int I, int& Status);
bool CopyNumTxtC(std::string_view Src, int I, std::string& Out);

// --- numbers and logicals from text -------------------------------------------------------------
// Status of a field longer than its read form (24, 32 or 8 characters): an error, never a
// value read from a cut field.
inline constexpr int FIELD_TOO_LONG = 5010;
double TxtToR8(std::string_view T, int& ierr);
bool TxtToR8L(std::string_view T, double& V);
float TxtToR4(std::string_view T, int& ierr);
bool TxtToR4L(std::string_view T, float& V);
double TxtToR8_b(std::string_view T, int& ierr);
bool TxtToR8_bL(std::string_view T, double& V);
double TxtToNum(std::string_view T, int& ierr, bool& IsReal);
bool IsR8Txt(std::string_view T);
bool ScanR8C(int p, std::string_view Line, double& V, int& i1, int& i2, bool& AtBlank);
int TxtToIntC_b(std::string_view T, int& ierr);
int TxtToIntC(std::string_view T, int& ierr);
bool TxtToIntL(std::string_view T, int& I);
bool TxtToIntC_c(std::string_view T, int& I);
int FirstNumCharC(std::string_view T);
bool IsIntTxt(std::string_view T);
bool IsDigitsTxt(std::string_view T);
bool TxtToLogical(std::string_view T, bool& L);  // true when T is one of the words
bool TxtToLogicalC(std::string_view T, bool& Err);

// --- character positions and small utilities ------------------------------------------------------
int FirstNonBlank(std::string_view T);
int LastNonBlank(std::string_view T);
int LastIndexChar(std::string_view C, std::string_view T);
int CountCharC(std::string_view C, std::string_view T);
std::string FirstWordC(std::string_view T, int& pos);
std::string LastCharC(std::string_view T, int& pos);
std::string LastCharLowC(std::string_view T, int& pos);
bool NonNulBounds(std::string_view T, int& i1, int& i2);
void TrimBoundsSp(std::string_view T, int& i1, int& i2);
int TrimLenBounds(std::string_view T, int& i1, int& i2);
int TrimLast1(std::string_view T, int& i2);
int TrimFirstLast1(std::string_view T, int& i1);
int TrimBounds1(std::string_view T, int& i1, int& i2);
void ReverseC(std::string& T);
void SwapI(int& a, int& b);
int AddToI(int a, int& b);
void ScaleArrI(std::span<int> A, int s);
void ScaleArrR8(std::span<double> A, double s);
std::string SpcL(int L, bool A, bool& B);

// --- words ---------------------------------------------------------------------------------------
bool IsWord_InString(bool NoCase, std::string_view W, std::string_view T, int& pos);
bool IsWordN(bool NoCase, int k, std::string_view T, std::string_view W, int& i1, int& i2);
int WordStartN(int k, std::string_view T, int& i2);
bool WordBounds1(std::string_view T, int& i1, int& i2);
bool WordBounds1b(std::string_view T, int& i1, int& i2);
int LastWordBounds(std::string_view T, int& i1, int& i2);
int LastWordBounds2(std::string_view T, int& i1, int& i2);
bool NextWordBounds(std::string_view T, int p, int& i1, int& i2);
bool PrevWordBounds(std::string_view T, int p, int& i1, int& i2);
bool WordAtBounds(std::string_view T, int p, int& i1, int& i2);
bool CmpWordC(bool NoCase, std::string_view W, std::string& T, int& pos);
int EraseWordsC(bool NoCase, std::string_view W, std::string& T);
void DelFirstWordC(std::string& T);
void DelLastWordC(std::string& T);
void BlankRangeC(int i1, int i2, std::string& T);
bool ReplaceWordN_WithWord_(std::span<const int> Units, int N, std::string_view New, std::string& T);

// --- typed records ("3R2i/1.0 2.5 3. 4 5") ------------------------------------------------------
// The output set of a reader: NDim values of each kind at most (and never more than a span
// holds), stored per kind in word order; counts NC, NI, NL, NR and NTot.
int CountWords(std::string_view Text);  // only the space separates
int FirstLastNB(std::string_view Text, int& First);
void IntToTxtC(int N, std::string& Text, int& NChars);
int SlashPos(std::string_view Text);
void CutAtSlash(int K, std::string& Text);
void CutAtBang(int K, std::string& Text);
void CommaTo(std::string& Text, char C);
bool FlipL(bool& L);
bool IsUpperTxt(std::string_view Text);
bool IsUpperC(std::string_view C);
bool IsDigitC(std::string_view C);
void AssignC(std::string_view Src, std::string& Dst);  // source first
std::string OrdinalSuffix(int N);                      // "st", "nd", "rd", "th"
bool BuildSchema(int Unit, std::string_view SchemaIn, std::string& SchemaOut);
bool ClusterCHAR_(TextEq Same, std::string_view In, std::string& Out, int& NOut);
bool ClusterCHAR(std::string_view In, std::string& Out, int& NOut);  // case-sensitive groups
bool CheckCILR(int UnitIn, int MsgUnit, std::string_view InputType, std::string& InputType_, std::string& Words,
               int& NWords);
bool ReadCILR_c(std::span<const int> Units, int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C,
                int& NC, std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot);
void ReadCILR_(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                            std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR,
                            int& NTot);
bool ReadCILR_Ret(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                  std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot);
bool ReadCILR_Lower(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                    std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot);
bool ReadCILR_Upper(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC,
                    std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot);
bool ReadCILR0_c(std::span<const int> Units, std::string_view Line, int NDim, std::string_view Types,
                 std::span<std::string> C, int& NC, std::span<int> I, int& NI, std::span<bool> L, int& NL,
                 std::span<double> R, int& NR, int& NTot);
bool ReadCILR0(std::string_view Line, int NDim, std::string_view Types, std::span<std::string> C, int& NC,
               std::span<int> I, int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot);
bool ReadCILR2(int UnitIn, int NDim, std::string_view InputType, std::span<std::string> C, int& NC, std::span<int> I,
               int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot);
bool ReadBlocksCILR0(std::span<const int> Units, int NB, std::string& Line, int NDim, std::string_view Types,
                     std::span<std::string> C, int& NC, std::span<int> I, int& NI, std::span<bool> L, int& NL,
                     std::span<double> R, int& NR, int& NTot, int& IFirst, int& ILast);

// --- lines of text files ------------------------------------------------------------------------
// Mode of ReadC: negative left-adjusts; |Mode| 1/2/3 lower/upper/keep case, 11/12/13 the same
// after cutting a "!" comment; 0 leaves the line. A comment record starts with "!" once its
// first 64 characters are left-adjusted. Ios: 0, negative at end of file, positive on error.
void ReadC(int Mode, std::string& Line, int& Err);
void SkipCommentLinesN(int Unit, int& NSkipped, int& Ios);
bool SkipCommentLinesN_Fun(int Unit, int& NSkipped);
void SkipCommentLinesIos(int Unit, int& Ios);
void SkipCommentLinesMk(int Unit, std::string_view Mark, int& Ios);
bool SkipCommentLinesMk_Fun(std::string_view Mark, int Unit);
void SkipCommentBlocks(bool Reset, int Unit, int& Ios);
bool ReadLineC(int Unit, int Mode, std::string& Line);
bool ReadLineC_FL(int Unit, int Mode, std::string& Line, int& First, int& Last);
bool NextLineC_FL(int Unit, int Mode, std::string& Line, int& First, int& Last);
bool SkipCommentLines_b(int Unit, int Mode, std::string& Line);
bool SkipCommentLinesN_b(int Unit, int Mode, std::string& Line, int& NLines);
bool ReadLineC_b(int Unit, int Mode, bool Formatted, std::string& Line);
void ReadLineC_Ios(int Unit, int Mode, bool Formatted, int& Ios, std::string& Line);
void NextLineC_FL2(int Unit, int Mode, std::string& Line, int& First, int& Last);
void SkipCommentLines_c(int Unit, int Mode, int& Ios, std::string& Line);
bool SkipCommentLinesSet(int Unit, int& Count, std::string_view Source, std::string& Target);
bool ReadSplitLine(std::span<const int> Units, int Unit, int Mode, std::string_view Sep, std::string& Line, int& Err);
bool ReadSplitLine_FL(std::span<const int> Units, int Unit, int Mode, std::string_view Sep, std::string& Line,
                      int& Err, int& First, int& Last);
bool ReadCILR_SplitLine(std::span<const int> Units, int NDim, std::string_view InputType, int Unit,
                        std::string_view Sep, std::string& Line, std::span<std::string> C, int& NC, std::span<int> I,
                        int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot, int& Err);
bool ReadNrLines(std::span<const int> Units, int Unit, std::string_view FileName, bool CountAll, bool CloseAfter,
                 int& NLines);
// Release parts compare as numbers: 4.1.10 is newer than 4.1.9.
bool CheckVersion(std::span<const int> Units, std::string_view Extra, std::string_view VerRead, std::string_view Ver0);
bool RewindToLineWhichStatrsWith(std::span<const int> Units, int MaxLines, int& NRead, int Unit, int Mode,
                                 std::string_view Start, std::string& Line);
bool ShowPreviousLines(int Unit, std::span<const int> Units, int NBack, int LineNo0, std::span<std::string> Lines);

// --- logic ------------------------------------------------------------------------------------------
// FunLogic2's operators: T/t F/f A a B b, * and, + or, X and backslash exclusive or, > a and not b,
// < not a and b, } a implies b, { b implies a, = equivalence.
bool FunLogic2(std::string_view Op, bool a, bool b, bool& Err);
bool AndNotL(bool a, bool b);
bool NotOrL(bool a, bool b);
bool XorL(bool a, bool b);
bool OrIntoL(bool a, bool& b);
std::string SignChrL(bool L);
bool AllTrueL(std::span<const bool> A);
bool AnyTrueL(std::span<const bool> A);
int FirstTrueL(std::span<const bool> A);
bool AllEqI(std::span<const int> A, int v);
bool AnyEqI(std::span<const int> A, int v);
bool AnyNeI(std::span<const int> A, int v);
int p1I(int& n);
// Operations: the expression and a work text of the same length; Vars: "+Name" or "-Name".
bool FunLogicN(std::span<const int> Units, bool ReportUnused, std::span<std::string> Operations,
               std::span<const std::string> Vars, bool& Err);

// --- search and matcher-driven edits -------------------------------------------------------------
// A matcher returns true with the position of the trimmed Part in Txt, or false with Pos 0.
using Matcher = bool (*)(std::string_view Part, std::string_view Txt, int& Pos);
bool IsTxt_InString(std::string_view A, std::string_view B, int& Pos);
bool IsTxt_InString_b(std::string_view A, std::string_view B, int& Pos);
bool IsTxt_InStringFull(std::string_view Part, std::string_view Txt, int& Pos);
void SqueezeBlanksC(std::string& Txt);
bool IsBlankC(std::string_view Txt, int& First, int& Last);  // true when blank
void ReplChr(std::string_view cOld, std::string_view cNew, std::string& Txt);
void ReplaceTxtC_f(Matcher Match, bool lOnce, std::string_view Old, std::string_view New, std::string& Txt);
void ReplaceTxtC(bool lOnce, std::string_view Old, std::string_view New, std::string& Txt);
void ReplaceTxtAllC(std::string_view Old, std::string_view New, std::string& Txt);
void ReplaceTxtOnceC(std::string_view Old, std::string_view New, std::string& Txt);
void ReplaceTxtAllFn(Matcher Match, std::string_view Old, std::string_view New, std::string& Txt);
void ReplaceTxtLowC(std::string_view Old, std::string_view New, std::string& Txt);
void ReplaceTxtOnceNC(std::string_view Old, std::string_view New, std::string& Txt);
void BlankPartC_f(Matcher Match, std::string_view Part, std::string& Txt);
void BlankPartExactC(std::string_view Part, std::string& Txt);
void BlankPartNoCaseC(std::string_view Part, std::string& Txt);
void BlankWordC_f(Matcher Match, std::string_view Part, std::string& Txt);
void BlankWordExactC(std::string_view Part, std::string& Txt);
void TrimPartC_f(Matcher Match, std::string_view Part, std::string& Txt);
void TrimPartExactC(std::string_view Part, std::string& Txt);
void TrimPartC(std::string_view Part, std::string& Txt);
void TrimWordC_f(Matcher Match, std::string_view Part, std::string& Txt);
void TrimWordExactC(std::string_view Part, std::string& Txt);
void TrimWordNoCaseC(std::string_view Part, std::string& Txt);
void PurgeTxtIfInC(std::string_view A, std::string_view B, std::string& C);

// --- number lists from text (the core's scanner; a list past MaxVal ends the run) ---------------
float getrnum4(std::string_view Txt, int IStart, int& INext);
double getrnum8(std::string_view Txt, int IStart, int& INext);
void getrnums4(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<float> RValues);
void getrnums8(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<double> RValues8);
void getinums_liut(std::string_view Txt, int IPos, int MaxVal, int& NValue, std::span<int> IValues);
float getrnum4_key(std::string_view Key, std::string_view Txt, int& IErr);

// --- typed fields by word position (arrays indexed by field number) --------------------------------
bool FieldData(std::span<const int> Units, std::string_view Line, int NF, std::span<const int> WordPos,
               std::span<const std::string> Types, std::span<std::string> C, std::span<bool> CFound, int& NCFound,
               int& NC, std::span<int> I, std::span<bool> IFound, int& NIFound, int& NI, std::span<bool> L,
               std::span<bool> LFound, int& NLFound, int& NL, std::span<double> R, std::span<bool> RFound,
               int& NRFound, int& NR);
bool DataFound(std::span<const int> Units, std::string_view Line, int NF, std::span<const int> WordPos,
               std::span<const std::string> Types, std::span<std::string> C, std::span<bool> CFound, int& NCFound,
               int& NC, std::span<int> I, std::span<bool> IFound, int& NIFound, int& NI, std::span<bool> L,
               std::span<bool> LFound, int& NLFound, int& NL, std::span<double> R, std::span<bool> RFound,
               int& NRFound, int& NR, bool& AllFound, bool& SomeKind);

// --- input-line checks against type patterns (class "I" recorded in PrimaryCod on failure) ------
// Read true: the line is still to be read (comments skipped first, the unit left in front of
// it); false: it was just read (checked after one step back, the unit left after it).
bool CheckInputData_(int Case, bool Verbose, int Unit, std::span<const int> Units, bool Read, std::string_view TypesIn,
                     std::string_view LineName, std::string_view Comment, std::string& PrimaryCod);
bool CheckInputData(int Unit, std::span<const int> Units, bool Read, std::string_view TypesIn,
                    std::string_view LineName, std::string_view Comment, std::string& PrimaryCod);
bool CheckInputDataCD(int Unit, std::span<const int> Units, bool Read, std::string_view TypesIn,
                      std::string_view LineName, std::string_view Comment, std::string& PrimaryCod);
bool CheckInputData0_(bool Verbose, std::string_view Line, std::span<const int> Units, std::string_view TypesIn,
                      std::string_view LineName, std::string_view Comment, std::string& PrimaryCod);
bool CheckInputSData(int Case, int Unit, std::span<const int> Units, bool Read, std::span<const std::string> Types,
                     std::string_view LineName, std::string_view Comment, int& IType, std::string& PrimaryCod);
bool CheckInputSData0(std::string_view Line, std::span<const int> Units, std::span<const std::string> Types,
                      std::string_view LineName, std::string_view Comment, int& IType, std::string& PrimaryCod);
bool BuildSchemaN(std::string_view In, std::string& Out, int& NOut, bool& Err);

// --- edits around one character (only C's first character counts) -------------------------------
void BlankChrC(std::string_view C, std::string& Txt);
void BlankAfterChrC(std::string_view C, std::string& Txt);
void BlankFromChrC(std::string_view C, std::string& Txt, int N);
void BlankToChrC(std::string_view C, std::string& Txt, int N);
void LimitBlankRunsC(int& N, std::string& Txt);
void DropBlankAfterChrC(std::string_view C, std::string& Txt);
void SplitAtChrC(std::string_view Txt, std::string_view C, std::string& Left, std::string& Right, int& IErr);
bool ScanCharsC(std::string& Txt, std::string_view C, bool lRemove, int& I1, int& I2);
void GetWords(std::string_view Txt, int I1, int MaxWords, int& NWords, std::span<std::string> Words);
int MinI(int A, int B);
int MaxI(int A, int B);

// --- numbers as text ----------------------------------------------------------------------------
std::string IntTxt512(int I, int& i1, int& i2);
bool IntToTxtC_b(int I, std::string& T, int& l);
void IntToTxtRC(int I, std::string& T, int& i1, int& i2);
void R8ToTxtC(double V, std::string& T, int& l);
std::string IntTxt32(int I, int& i1, int& i2);
std::string R8Txt32(double V, int& i1, int& i2);
std::string DigitC(int I);
std::string IntTxt6Z(int I);

// --- array records on units (fmt true: text records, false: unformatted) ---------------------------
bool WriteArrL4(bool fmt, int unit, std::span<const bool> a);
bool ReadArrL4(bool fmt, int unit, std::span<bool> a);
bool WriteArrI4(bool fmt, int unit, std::span<const int> a);
bool ReadArrI4(bool fmt, int unit, std::span<int> a);
bool WriteArrR8(bool fmt, int unit, std::span<const double> a);
bool WriteArrR8B(bool fmt, int unit, std::span<const double> a);
bool ReadArrR8(bool fmt, int unit, std::span<double> a);
bool ReadArrR8B(bool fmt, int unit, std::span<double> a);
bool ReadArrI4Skip(bool fmt, int unit, std::span<int> a);
bool SkipCommentLines(int unit);
bool SkipCommentLinesL(bool fmt, int unit, std::span<int> a);
bool ReadI4Skip(bool fmt, int unit, int& v);
bool XferR8(bool rd, int unit, double& v);
bool XferR4(bool rd, int unit, float& v);
bool XferI4(bool rd, int unit, int& v);
bool XferL4(bool rd, int unit, bool& v);
bool WriteArrTxtTrim(bool fmt, int unit, std::span<const std::string> texts);
bool ReadArrTxt(bool fmt, int unit, std::span<std::string> texts);
bool WriteArrTxt(bool fmt, int unit, std::span<const std::string> texts);
bool WriteTxt(bool fmt, bool adjust, int unit, std::string_view text);
bool WriteTxtFull(bool fmt, int unit, std::string_view text);

// --- diagnostic writers ---------------------------------------------------------------------------
void WriteProgErrorN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                     std::string_view Text);
void WriteErrorN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                 std::string_view Text);
void WriteWarningN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                   std::string_view Text);
void WriteCommentN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter,
                   std::string_view Text);
void WriteErrorCountN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter);
void WriteWarningCountN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore,
                        int NAfter);
void WriteProgErrorCountN(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore,
                          int NAfter);
void WriteProgError6(std::string_view Stamp, int& Counter, int NBefore, int NAfter, std::string_view Text);
bool WriteTxtIfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text, int NBefore,
                 int NAfter);
bool WriteTxt2IfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text1,
                  std::string_view Text2, int NBefore, int NAfter);
bool WriteTxt3IfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text1,
                  std::string_view Text2, std::string_view Text3, int NBefore, int NAfter);
bool WriteTxt4IfN(bool Flag, std::span<const int> Units, int Indent, std::string_view Text1,
                  std::string_view Text2, std::string_view Text3, std::string_view Text4, int NBefore,
                  int NAfter);

// --- the framed error box --------------------------------------------------------------------------
// Caso 0 "PROGRAM ERROR", 1 "FOUND ERROR", 2 "STOP COMMENT"; a Unit below 1 is unit 6.
bool HitErr(int Caso, int Unit, std::string_view Stamp, std::string_view Text);
bool HitErrFound(int Unit, std::string_view Stamp, std::string_view Text);
bool HitErrProg(int Unit, std::string_view Stamp, std::string_view Text);
[[noreturn]] void HitErrStop_b(int Unit, std::string_view Stamp, std::string_view Text);
bool HitErrNoStopN(std::span<const int> Units, std::string_view Stamp, std::string_view Text);
[[noreturn]] void HitErrN(std::span<const int> Units, std::string_view Stamp, std::string_view Text);
bool HitErrTxtN(std::span<const int> Units, int Caso, std::string_view Stamp, std::string_view Routine,
                std::string_view Message);
// PrimaryCod is a text of at least one character; only its first is read and written.
bool StpRtrn(int Errors, int Warnings, int Comments, std::span<const int> Units, std::string_view Cod,
             std::string& PrimaryCod);

// The library's one way to end the run: the stop text of one blank, exit code 1.
[[noreturn]] void stop_library_run();

}  // namespace zeview::strings

// --- files without a shell: presence, listings and file operations -----------------------------
// Names and patterns are taken trimmed; no shell ever sees them. Listings come from the file
// system in the order the Unix commands give under the C locale (byte order).
namespace zeview::strings {

// True when the file (at most 1024 characters with the directory) exists; a name is cut
// before its first "<" or ">". No separator is added between the directory and the name.
bool FileExistsInDir(std::string_view Dir, std::string_view Name);
bool FileExists(std::string_view Name);
bool FileAbsentInDir(std::string_view Dir, std::string_view Name);
bool FileAbsent(std::string_view Name);
bool SameFileNamesFun(bool Dos, std::string_view T);

// Runs a program from an argument vector (no shell); a non-zero status is reported on
// every unit of the list and gives true.
bool ExtCmdSys(std::span<const int> Units, std::span<const std::string> Argv);

// Case 0: the name itself; cases 1 and 2: the listing of the name or pattern (a name is
// present when the listing shows a line). The caller's unit is never opened or closed.
bool FilePresent(std::span<const int> Units, int Unit, int Case, std::string_view File, bool& Err);
bool FilePresentStop(std::span<const int> Units, int Unit, int Case, std::string_view File);
bool FileAbsentStop(std::span<const int> Units, int Unit, int Case, std::string_view File);
// The listing of `Pattern` (blank: the working directory) into the file ListFile; with
// Sub, the pattern in the working directory and one level below. Case 1 or 2.
bool DirList(std::span<const int> Units, int Case, std::string_view Pattern, std::string_view ListFile, bool Sub);
// Command "--": the tree below the working directory as `find . -print` lists it; "---":
// the same with full paths. Written to OutFile (when not blank) and, with Echo, the console.
bool hay_fun(std::span<const int> Units, int WorkUnit, int OutUnit, std::string_view OutFile, bool Echo,
             std::string_view Command);

// The six neutral file operations "cp@", "cp/@", "rm@", "rd@", "mv@", "md@", done natively.
bool StandExtCmd2(std::span<const int> Units, bool Dos, std::string_view Cmd);
bool StandExtCmd(std::span<const int> Units, bool Dos, std::string_view Command1, bool Blank,
                 std::string_view Command2);
// The joined command's words are a program and its arguments, run without a shell.
bool ExtCmd(std::span<const int> Units, std::string_view Command1, bool Blank, std::string_view Command2);
void InsertTxtAt(std::string_view Ins, int P, std::string& Txt);
void InsertTxtAt_b(std::string_view Ins, int P, std::string& Txt);
void WordNr_b(int N, std::string_view Txt, int& I1, int& I2);
void WordNr_c(int N, std::string_view Txt, int& I1, int& I2);

// --- file-name extensions and text appending --------------------------------------------------
bool TrimBoundsC(std::string_view T, int& First, int& Last);
bool AppendTxtC(std::string& T, std::string_view Add);
int AddExtensionL(std::string& Name, std::string_view Ext);
bool AddExtensionFun(std::string& Name, std::string_view Ext);
int AddExtensionL2(std::string_view Name, std::string_view Ext, std::string& NameO);
void RemoveExtension(std::string& Name);
void FindExtensionPoint(std::string_view Name, int& P, int& Last);
bool ReplaceExtensionFun(std::string& Name, std::string_view Ext);

// --- heading and footer insertion (in place: written beside the file, renamed over it) -------
bool InsertHeadingsToFile_(std::span<const int> Units, std::span<const std::string> Heads, int nHeads, int InUnit,
                           int WorkUnit, std::string_view File);
bool InsertHeadingToFile_(std::span<const int> Units, std::string_view Head, int InUnit, int WorkUnit,
                          std::string_view File);
bool InsertFootersToFile_(std::span<const int> Units, std::span<const std::string> Foots, int nFoots, int InUnit,
                          int WorkUnit, std::string_view File);
bool InsertFooterToFile_(std::span<const int> Units, std::string_view Foot, int InUnit, int WorkUnit,
                         std::string_view File);
bool InsertHeadingsToFile2_(std::span<const int> Units, std::span<const std::string> Heads, int nHeads, int InUnit,
                            int OutUnit, std::string_view InFile, std::string_view OutFile);
bool InsertHeadingToFile2_(std::span<const int> Units, std::string_view Head, int InUnit, int OutUnit,
                           std::string_view InFile, std::string_view OutFile);

// --- console progress indicators and the run summary's units --------------------------------------------------------------
struct FilesState {
    float robust_last = 0.0f;  // MolinitoRobust: the value drawn last
    int robust_bar = 0;        // its bar state, 0 after a restart
    int end0 = 0;              // MolinitoRobust0: the end value, 0 until set
    int bar0 = 0;              // its bar state of the last drawing
    int wheel_bar = 0;         // Molinito: the bar state of the last drawing
    int SummaryUnit = 6;       // where SummaryStop writes the run summary
    int SummaryAuxUnit = 6;    // a second unit SummaryStop closes
    int count_last = 0;        // WheelCount: the count drawn last
    int count_phase = 0;       // its wheel character, 0 after a restart
    float frac_last = 0.0f;    // WheelFrac: the value drawn last
    int frac_phase = 0;        // its wheel character
};
FilesState& files_state();  // owned by state.cpp, reset with the library
void MolinitoRobust(int Unit, bool Init, std::string_view Label, float X, float Step);
void MolinitoRobustIofN(int Unit, std::string_view Label, int I, int N, float Step);
void MolinitoRobustIofN2(int Unit, bool Init, std::string_view Label, int I, int N, float Step);
void MolinitoRobust0(int Unit, int I, std::string_view Label, int Step);
void Molinito(int Unit, int I, std::string_view Label, int Step);
// The wheel turns when the count (value) moved by |N| (|DX|) since it last turned; a
// negative I (X <= -1.0E-5) restarts it. Str is at most 64 characters long.
void WheelCount(int Unit, std::string_view Str, int I, int N);
void WheelFrac(int Unit, std::string_view Str, float X, float DX);
bool WriteNCR(int Unit, std::string_view Str);  // true (nothing written) past 64 characters

// --- banners and run summaries -------------------------------------------------------------------
bool BannerTxtN(std::span<const int> Units, std::string_view Text);
bool BannerTxt2N(std::span<const int> Units, std::string_view Text1, std::string_view Text2, int& First, int& Last);
void SummaryCloseN(std::span<const int> Units, std::span<const int> Files, int Errors, int Warnings, int Comments);
[[noreturn]] void SummaryCloseStopN(std::span<const int> Units, std::span<const int> Files, int Errors, int Warnings,
                                    int Comments);
[[noreturn]] void SummaryStop(int Errors, int Warnings, int Comments);

// --- wild-card file search ('#' and the like, one character per wild card) --------------------
bool SearchFileWCNR(std::span<const int> Units, int dWld, std::string_view cWld, bool lKeep, std::string_view FileI,
                    std::string& FileO, int& nWld, std::span<int> iPos, std::span<int> iDig, bool& lErr);
bool SearchFileWC(std::span<const int> Units, int dWld, std::string_view cWld, bool lNext, std::span<int> NSet,
                  std::span<const std::string> Sets, std::string_view FileI, std::string_view File0, std::string& FileO,
                  int& nWld, std::span<int> iPos, std::span<int> iInd, bool& lErr);

}  // namespace zeview::strings

// --- paths, directories and the trimmed join ------------------------------------------------------
namespace zeview::strings {

bool ExtractFileNameFromDir(std::span<const int> Units, std::string_view Path, std::string& Name);
bool DosUnixFun(std::span<const int> Units, std::string_view Path, bool& Dos);
void ProduceDirectoryOf_(std::string_view Path, std::string& Dir);
// The test file is a private, unique file in the directory, removed again.
bool CheckGoodDir(std::span<const int> Units, int Unit, bool CurrentDir, std::string_view Dir, bool& Good);
void AddDirectory(std::string_view Dir, std::string_view Name, std::string& Out);
bool AddDirectoryFun(std::string_view Dir, std::string& Name);
void AddDirectoryL(std::string_view Dir, int& L, std::string_view Name, std::string& Out);
void CAT_C(std::string_view A, std::string_view B, std::string& Out, int& N);
bool WordBounds1_b(std::string_view Txt, int& I1, int& I2);
bool IsDigitOrPointC(std::string_view C);
bool IsNumberCharC(std::string_view C);
void BlankFoundWordsC(std::string_view Part, std::string& Txt);

}  // namespace zeview::strings

// --- the command line, the date stamp and the three-word opener ---------------------------------
namespace zeview::strings {

bool cmd_line(std::span<const int> Units, int m, int& Nargs, std::string& CmdLine);
void DateStamp40(std::string& Txt);
// Form "for"/"unf", position "asi"/"rew"/"app", status "unk"/"old"/"new" (first three
// letters, lower case); an unknown form word is refused like an unknown status word.
bool fun_openaux(bool ZEMAON, bool Verbose, int Unit, std::string_view File, std::string_view Form,
                 std::string_view Position, std::string_view Status);
void OpnauxDummy(int Unit, std::string_view File, int Mode, int& Status);

}  // namespace zeview::strings

// --- yes/no texts and character positions ------------------------------------------------------------
namespace zeview::strings {

bool TrimLowC(std::string_view Txt, bool& lErr);
bool TrimLowC_(std::string_view Txt, bool& lAnswer);
std::string YesNoCase(bool Flag, bool Up1, bool Up2, bool Up3);  // 3 characters
std::string YesNoLC(bool Flag);
std::string YesNoUC(bool Flag);
std::string YesNoCap(bool Flag);
std::string UpFirstChar(std::string_view Txt);  // 1 character
void FirstDigitPos(std::string_view Txt, int& Pos);
int FirstDigitPosF(std::string_view Txt);
void FirstDigitDotPos(std::string_view Txt, int& Pos);
void LastDigitPos(std::string_view Txt, int& Pos);  // Pos unchanged without a digit
int IndexTrimmedWord(std::string_view Word, std::string_view Txt);

}  // namespace zeview::strings

// --- the keyword file opener ("read old", "wri unk", "unk Del") ---------------------------------------
namespace zeview::strings {

void BlankC(std::string& Txt);
void ZeroArrI_c(std::span<int> A, int N);  // A(1) .. A(N), never past the span
// Words of Flags (commas count as blanks) name the action, close disposition, position,
// form and status by their first letters; a close word with a capital closes after the open.
// True on failure; Ierr -1 for a unit below 1 or two words for one attribute.
bool OpenFile_(bool Verbose, int Unit, std::string_view FileName, std::string_view Flags, int& Ierr);
bool OpenFileAux01(std::string& Txt, std::span<const int> Found, int N, bool& Given);

}  // namespace zeview::strings

// --- marked stretches, word edits and character tests ------------------------------------------------
namespace zeview::strings {

bool BetweenMarks_b(std::span<const int> Units, int& nErr, std::string_view String, std::string_view a,
                    std::string_view b, int& i, int& j);
bool DelChr_BetweenMarks_In_(std::span<const int> Units, int& nErr, std::string_view c, std::string_view a,
                             std::string_view b, std::string& String, int& nDel, int& Spare);
void DelChrC(std::string_view c, std::string& Txt);
// iErr: 2 a second open marker inside a stretch, 3 a stretch not closed.
bool ReplChr_wChr_BetweenMarks_In_(std::span<const int> Units, int& nErr, std::string_view c1, std::string_view c2,
                                   std::string_view m1, std::string_view m2, std::string& String, int& nRepl,
                                   int& iErr);
bool ReplaceWordN_C(int Nw, std::string_view Word, std::string& Txt);
void BlankOutsideC(int i1, int i2, std::string& Txt);
void InsertChrsC(int n, std::string_view cFill, int Pos, std::string& Txt);
void InsertBlanksC(int n, int Pos, std::string& Txt);
void SpreadTxtC(std::string_view Sep, std::string& Txt);
bool IsNumStartC(std::string_view Txt);
bool IsLetterChr(std::string_view c);
bool IsLetterC(std::string_view Txt);
bool IsLowerLetter(std::string_view c);

// --- middle names in file names ('run.out' and "b2" give 'run_b2.out') ------------------------------
bool AddMiddleNameFun(std::string_view Middle, std::string& String);
void AddMiddleName(std::string_view Middle, std::string& String);  // a failure ends the run
bool AddMiddleNameLimits(std::string& String, std::string_view Middle, int& i1, int& i2);

// --- the working-directory file and units ------------------------------------------------------------
bool ReadWorkDir(std::span<const int> Units, int Unit, std::string_view FileName, std::string& WorkDir,
                 int& NWorkDir);
bool WriteWorkDir(std::span<const int> Units, int Unit, std::string_view FileName, std::string& WorkDir,
                  int& NWorkDir);
// A positive IU (or 0) takes a unit from the pool, a negative one gives |IU| back. Err: 1 no
// free unit, 2 not in the pool, 3 the close failed.
bool AssignUnitNr(std::span<const int> Units, int NU, std::span<int> UList, int& IU, int& Err);
bool CloseN(std::span<const int> Units);
void CloseUnitsFrom(int N, int First);
bool Backspaces(int Unit, int N);
bool BackspacesQuiet(int Unit, int N);
bool ForwardSpaces(int Unit, int N);
bool UnitIsOpen(int Unit);
bool WriteProbe(int Unit, bool Formatted);
bool NearestFreeSlot(std::span<const int> Flags, int N, int& I);

// --- small text and number utilities -------------------------------------------------------------------
bool IsLastTxt_InString(bool NoCase, std::string_view A, std::string_view B, int& Pos);
std::string OptionalTxt512(bool Present, std::string_view Txt, int& N);
std::string OptionalChr(bool Present, std::string_view Ch);  // 1 character
int NrDigitsI(int N);
int IndexInRange(int I, int A, int B);

}  // namespace zeview::strings

// --- front ends of the keyword opener, opening in a form, run markers, copies -------------------------
namespace zeview::strings {

bool OpenFile(int Unit, std::string_view File, std::string_view Flags);
bool OpenFileD(int Unit, std::string_view Dir, int& L, std::string_view Name, std::string_view Flags);
bool OpenFileD_(bool Verbose, int Unit, std::string_view Dir, int& L, std::string_view Name, std::string_view Flags);
bool OpenFile01(bool Verbose, int Unit, std::string_view File, std::string& Copy, std::string_view Flags);
bool OpenFile02(int Unit, std::string_view File, std::string& Copy, std::string_view Flags);
bool OpenFileD02(int Unit, std::string_view Dir, int& L, std::string_view Name, std::string& Out,
                 std::string_view Flags);
bool OpenFileD02_(bool Verbose, int Unit, std::string_view Dir, int& L, std::string_view Name, std::string& Out,
                  std::string_view Flags);
// Mode > 0: true when the unit (Unit > 0) or the file is connected unformatted; Mode < 0: when
// connected formatted; a file no unit holds gives false. True also without unit and name.
bool InquireUnformatted(int Unit, std::string_view Name, int Mode);
bool OpenFmt(int Unit, std::string_view File, bool Formatted, std::string_view Flags);
bool OpenFmt02(int Unit, std::string_view File, std::string& Copy, bool Formatted, std::string_view Flags);
bool OpenDFmt(int Unit, std::string_view Dir, int& L, std::string_view Name, bool Formatted, std::string_view Flags);
bool OpenDFmt02(int Unit, std::string_view Dir, int& L, std::string_view Name, std::string& Out, bool Formatted,
                std::string_view Flags);
// A negative Unit allows one switch of the form when the test read fails.
bool OpenFmtR(std::span<const int> Units, int& NErr, int& NWarn, int Unit, std::string_view File, bool& Formatted,
              std::string_view Flags);
bool OpenFmtW(std::span<const int> Units, int Unit, std::string_view File, bool Formatted, std::string_view Flags);
// "<Program>.running" in Dir: written and left open when Create, removed otherwise.
bool GenRunFile(std::span<const int> Units, std::string_view Dir, int& L, int Unit, bool Create,
                std::string_view Program);
void ReadLineC_Stat(int Unit, int Mode, int& Stat, std::string& Line);
bool FindStringInFile(int Unit, std::span<const int> Units, bool NoCase, bool Open, bool Close, std::string_view Str,
                      std::string& Line, std::string_view File, int& LineNo);

void CopyFile(std::string_view InFile, int InUnit, std::string_view OutFile, int OutUnit);
bool CopyFile2_Fun(int Mode, std::string_view InFile, int InUnit, bool OpenIn, bool CloseIn, std::string_view OutFile,
                   int OutUnit, bool OpenOut, bool CloseOut);
bool CopyFile3_Fun(int Mode, std::string_view InFile, int InUnit, std::string_view OutFile, int OutUnit);
void CopyFile2(int Mode, std::string_view InFile, int InUnit, std::string_view OutFile, int OutUnit);

}  // namespace zeview::strings

// --- a label and values on every unit of a list; lines; rules; numbered names and tables ---------------
// Integer fields are as wide as the largest value needs (at most 9); reals G16.6, with
// integers E16.6. Counts past a span print what the span holds.
namespace zeview::strings {

void PrnVecI(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int n, std::span<const int> IVals,
             int NBefore, int NAfter);
void PrnVecI_w(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int NBefore, int NAfter);
void PrnVecI_w2(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int NBefore,
                int NAfter);
void PrnVecI_w3(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int I3,
                int NBefore, int NAfter);
void PrnVecI_w4(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int I3,
                int I4, int NBefore, int NAfter);
void PrnVecI_w5(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, int I3,
                int I4, int I5, int NBefore, int NAfter);
void PrnVecR(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int n,
             std::span<const double> RVals, int NBefore, int NAfter);
void PrnVecR_v(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, int NBefore,
               int NAfter);
void PrnVecR_v2(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                int NBefore, int NAfter);
void PrnVecR_v3(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                double R3, int NBefore, int NAfter);
void PrnVecR_v4(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                double R3, double R4, int NBefore, int NAfter);
void PrnVecR_v5(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, double R1, double R2,
                double R3, double R4, double R5, int NBefore, int NAfter);
void PrnVecIR(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int nI,
              std::span<const int> IVals, int nR, std::span<const double> RVals, int NBefore, int NAfter);
void PrnTabIR(bool Flag, std::span<const int> Units, int Indent, std::string_view Title, int I1, int I2, double R1,
              int NBefore, int NAfter);
void WriteComment(std::string_view Stamp, std::span<const int> Units, int& Counter, int NBefore, int NAfter);
void WriteLineN(std::span<const int> Units, std::string_view Text, int NBefore, int NAfter);
void WriteLinesN(std::span<const int> Units, int NText, std::span<const std::string> Texts, int NBefore, int NAfter);
void WriteBlankLinesN(std::span<const int> Units, int NLines);
// A Unit of 0 or below also puts the rule into Txt after its text and the gap.
bool WriteCHARn(int Unit, std::string_view C, int NChar, int Gap, std::string& Txt);

// Nr right-aligned in Txt(Pos : Pos + NrDig - 1); a field outside Txt or NrDig above 10 ends the run.
bool MovieTxt2_(std::span<const int> Units, std::string_view Fill, std::string& Txt, int Pos, int NrDig, int Nr);
void MovieTxt(std::string& Txt, int Pos, int NrDig, int Nr);  // a number too long ends the run
// One free-format line per point on Unit, opened under FileI or its numbered form in FileO.
void PrnXY(std::string_view FileI, std::string& FileO, int NrDig, int Nr, int Unit, std::string_view Opts, bool lStop,
           int Caso, int n, std::span<const double> X, std::span<const double> Y);

}  // namespace zeview::strings
