// A helper that both fixture areas import.
export const word = (s) => s;
