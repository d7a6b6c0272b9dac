// Arithmetic expressions: the script text is first cut into operands and
// operators (reading each operand as a number value), then the list is
// evaluated with two precedence levels in 32-bit wrap-around arithmetic.
#include <array>
#include <vector>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {
namespace {

enum class Item : uint8_t { Operand, Add, Subtract, Multiply, Divide, Modulo, Negate, Open, Close };

struct ExpressionItem {
  Item kind;
  int32_t value;  // for an operand
};

// A stack that lives on the machine stack while it is small; expressions
// are short, so the heap is touched only for unusually long ones.
template <typename T, size_t kInline>
class SmallStack {
 public:
  void Push(T value) {
    if (overflow_.empty()) {
      if (size_ < kInline) {
        inline_[size_++] = value;
        return;
      }
      overflow_.assign(inline_.begin(), inline_.begin() + size_);
    }
    overflow_.push_back(value);
    ++size_;
  }
  T Pop() {
    --size_;
    if (overflow_.empty()) return inline_[size_];
    T value = overflow_.back();
    overflow_.pop_back();
    return value;
  }
  T& Top() { return (*this)[size_ - 1]; }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  T& operator[](size_t i) { return overflow_.empty() ? inline_[i] : overflow_[i]; }

 private:
  std::array<T, kInline> inline_;
  std::vector<T> overflow_;  // while not empty, holds every entry
  size_t size_ = 0;
};

using ItemList = SmallStack<ExpressionItem, 32>;

[[noreturn]] void BadExpression(EngineState& state) {
  ScriptError(state, "エラー", "式が間違っています");
}

// "mod" followed by a space, tab or line feed, in any case.
inline bool ModAt(const char* p) {
  return (p[0] | 0x20) == 'm' && (p[1] | 0x20) == 'o' && (p[2] | 0x20) == 'd' &&
         (p[3] == ' ' || p[3] == '\t' || p[3] == '\n');
}

// True when the byte can start an operator or a parenthesis; after an
// operand anything else ends the expression, and a byte that is neither
// starts an operand.
inline bool MayContinueExpression(const char* p) {
  switch (*p) {
    case '(':
    case ')':
    case '*':
    case '+':
    case '/':
    case '-':
      return true;
    default:
      return ModAt(p);
  }
}

// Stage one: operands and operators up to the first byte that cannot
// continue the expression, which is left for the caller.
void Tokenise(EngineState& state, ItemList& items, bool operand_read) {
  ScriptState& s = state.script;
  int32_t balance = 0;
  for (;;) {
    SkipBlanks(state);
    const char* p = s.buffer.text.data() + s.position;
    Item op;
    switch (*p) {
      case 0:
        goto done;
      case '(':
        items.Push({Item::Open, 0});
        ++balance;
        ++s.position;
        continue;
      case ')':
        items.Push({Item::Close, 0});
        --balance;
        ++s.position;
        continue;
      case '*':
        op = Item::Multiply;
        break;
      case '+':
        op = Item::Add;
        break;
      case '/':
        op = Item::Divide;
        break;
      case '-':
        items.Push({operand_read ? Item::Subtract : Item::Negate, 0});
        operand_read = false;
        ++s.position;
        continue;
      default:
        if (ModAt(p)) {
          op = Item::Modulo;
          break;
        }
        if (operand_read) goto done;
        items.Push({Item::Operand, ReadNumberValue(state)});
        operand_read = true;
        continue;
    }
    if (!operand_read) BadExpression(state);
    items.Push({op, 0});
    operand_read = false;
    s.position += op == Item::Modulo ? 3 : 1;
  }
done:
  if (balance != 0) ScriptError(state, "エラー", "式のカッコの対応が間違っています");
}

int Precedence(Item op) {
  switch (op) {
    case Item::Negate:
      return 3;
    case Item::Multiply:
    case Item::Divide:
    case Item::Modulo:
      return 2;
    case Item::Add:
    case Item::Subtract:
      return 1;
    default:
      return 0;  // an opening parenthesis: never applied by precedence
  }
}

// A binary operator on two values, wrapping around to 32 bits.
int32_t Combine(EngineState& state, Item op, int32_t left, int32_t right) {
  uint32_t l = static_cast<uint32_t>(left), r = static_cast<uint32_t>(right);
  switch (op) {
    case Item::Add:
      return static_cast<int32_t>(l + r);
    case Item::Subtract:
      return static_cast<int32_t>(l - r);
    case Item::Multiply:
      return static_cast<int32_t>(l * r);
    case Item::Divide:
      if (right == 0) ScriptError(state, "０除算エラー", "０で除算しました。");
      // The one quotient beyond 32 bits wraps around like the others.
      return right == -1 ? static_cast<int32_t>(0u - l) : left / right;
    case Item::Modulo:
      if (right == 0) ScriptError(state, "０除算エラー", "０で剰余演算しました。");
      return right == -1 ? 0 : left % right;
    default:
      return 0;
  }
}

void Apply(EngineState& state, Item op, SmallStack<int32_t, 32>& values) {
  if (op == Item::Negate) {
    if (values.Empty()) BadExpression(state);
    values.Top() = static_cast<int32_t>(0u - static_cast<uint32_t>(values.Top()));
    return;
  }
  if (values.Size() < 2) BadExpression(state);
  int32_t right = values.Pop();
  values.Top() = Combine(state, op, values.Top(), right);
}

// Stage two and three: precedence ordering and evaluation in one pass over
// the list, with an operator stack instead of recursion so that deep
// parentheses cannot exhaust the machine stack.
int32_t Evaluate(EngineState& state, ItemList& items) {
  SmallStack<int32_t, 32> values;
  SmallStack<Item, 32> operators;
  bool expect_operand = true;
  for (size_t i = 0; i < items.Size(); ++i) {
    ExpressionItem item = items[i];
    switch (item.kind) {
      case Item::Operand:
        if (!expect_operand) BadExpression(state);
        values.Push(item.value);
        expect_operand = false;
        break;
      case Item::Negate:
      case Item::Open:
        if (!expect_operand) BadExpression(state);
        operators.Push(item.kind);
        break;
      case Item::Close:
        if (expect_operand) BadExpression(state);
        while (!operators.Empty() && operators.Top() != Item::Open) {
          Apply(state, operators.Pop(), values);
        }
        if (operators.Empty()) BadExpression(state);
        operators.Pop();
        break;
      default: {
        if (expect_operand) BadExpression(state);
        int precedence = Precedence(item.kind);
        while (!operators.Empty() && Precedence(operators.Top()) >= precedence) {
          Apply(state, operators.Pop(), values);
        }
        operators.Push(item.kind);
        expect_operand = true;
        break;
      }
    }
  }
  if (expect_operand) BadExpression(state);
  while (!operators.Empty()) {
    Item op = operators.Pop();
    if (op == Item::Open) BadExpression(state);
    Apply(state, op, values);
  }
  if (values.Size() != 1) BadExpression(state);
  return values.Top();
}

// The binary operator at the position after an operand; Operand when none.
Item BinaryOperatorAt(const char* p) {
  switch (*p) {
    case '*':
      return Item::Multiply;
    case '+':
      return Item::Add;
    case '/':
      return Item::Divide;
    case '-':
      return Item::Subtract;
    default:
      return ModAt(p) ? Item::Modulo : Item::Operand;
  }
}

// The rest of an expression after its first operand, with the position on
// a byte that may continue it. The common "a op b" is computed at once; it
// reads exactly what the full tokeniser would.
int32_t ContinueAfterOperand(EngineState& state, int32_t first) {
  ScriptState& s = state.script;
  Item op = BinaryOperatorAt(ScriptAt(state));
  if (op != Item::Operand) {
    s.position += op == Item::Modulo ? 3 : 1;
    SkipBlanks(state);
    const char* p = ScriptAt(state);
    if (*p != 0 && !MayContinueExpression(p)) {
      int32_t second = ReadNumberValue(state);
      SkipBlanks(state);
      if (!MayContinueExpression(ScriptAt(state))) return Combine(state, op, first, second);
      ItemList items;
      items.Push({Item::Operand, first});
      items.Push({op, 0});
      items.Push({Item::Operand, second});
      Tokenise(state, items, true);
      return Evaluate(state, items);
    }
  }
  ItemList items;
  items.Push({Item::Operand, first});
  if (op != Item::Operand) items.Push({op, 0});
  Tokenise(state, items, op == Item::Operand);
  return Evaluate(state, items);
}

}  // namespace

int32_t EvaluateExpression(EngineState& state) {
  // Most expressions are one operand: when nothing behind it can continue
  // the expression, the value is the result and no list is built.
  SkipBlanks(state);
  const char* start = ScriptAt(state);
  if (*start != 0 && !MayContinueExpression(start)) {
    int32_t value = ReadNumberValue(state);
    SkipBlanks(state);
    if (!MayContinueExpression(ScriptAt(state))) return value;
    return ContinueAfterOperand(state, value);
  }
  ItemList items;
  Tokenise(state, items, false);
  if (items.Size() == 1 && items[0].kind == Item::Operand) return items[0].value;
  return Evaluate(state, items);
}

}  // namespace tarv
