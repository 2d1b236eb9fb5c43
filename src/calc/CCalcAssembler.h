#pragma once
// Lowers a statement's postfix code into the flat accumulator instructions
// of the program: an operator takes a constant, variable or channel as its
// right operand directly, or both operands so, a load follows a push in one
// instruction, a leaf left operand of a symmetric operator is
// taken after the right side, and the mathematical functions of one or two
// arguments are called straight when the function table's dispatch is the
// calculator's own. Call results stored ahead of the expression come first.
// A statement without calls takes its assignment into its code, so that
// such statements in a row run as one stretch.

#include "calc/CalcCode.h"

#include <vector>

class CCalcAssembler {
public:
    CCalcAssembler(std::vector<CalcInstr>& program, bool directMath)
        : m_program(program)
        , m_directMath(directMath)
    {
    }

    // Appends the code and sets the statement's instruction range.
    void Assemble(const std::vector<CalcOp>& code, CalcStatement& statement);
    // Where each straight statement's stretch of code ends: the last of the
    // straight statements that follow it with their code in one piece.
    static void LinkStraightRuns(std::vector<CalcStatement>& code);
    // The most values any statement keeps on the stack.
    int MaxDepth() const { return m_maxDepth; }

private:
    struct Node {
        CalcOp op;
        std::vector<int> operands;
        // A call anywhere below: a variable read after it may see its effect.
        bool calls = false;
    };

    void BuildTree(const std::vector<CalcOp>& code);
    void Generate(int node);
    void GenerateOperator(const Node& node);
    void GenerateCall(const Node& node);
    bool CanRunStraight(const CalcStatement& statement) const;
    void EmitAssignment(const CalcStatement& statement);
    bool FuseAssignment(const CalcStatement& statement);
    bool IsLeaf(int node) const;
    void EmitOperator(CalcOpCode op, int leaf);
    void EmitPair(CalcOpCode op, int left, int right);
    void Emit(CalcInstrCode code, int index = 0, double constant = 0);
    void Push();
    void Pop(int count);

    std::vector<CalcInstr>& m_program;
    const bool m_directMath;
    std::vector<Node> m_nodes;
    // The stored call results in order, then the expression.
    std::vector<int> m_roots;
    int m_begin = 0;
    int m_depth = 0;
    int m_maxDepth = 0;
};
